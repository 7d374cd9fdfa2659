// Index: plain numbers · the option rows · parsing · usage text
#include "app/CommandLine.h"

#include "platform/store/DataFolder.h"

#include <charconv>
#include <cstdlib>
#include <algorithm>
#include <limits>

namespace tollivex {

// ============================================================================================ plain numbers =====

std::optional<std::uint64_t> parsePlainWhole(std::string_view text) {
    // An empty string has to be refused first, because the digit loop below would pass it without
    // looking at anything.
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // The value is unsigned 64-bit. Leading zeros are accepted, so "007" gives 7.
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Since the text is known to be all digits, this mainly catches overflow:
    // "18446744073709551616" is one more than 64 bits hold and yields nothing instead of a wrapped
    // number.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Accepts an optional minus, digits, and optionally a dot with more digits. The shape is checked
// by hand first, because from_chars alone would also take "inf", "nan", ".5" and "2.".
std::optional<double> parsePlainDecimal(std::string_view text) {
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    auto dot = digits.find('.');
    std::string_view whole = digits.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view("0") : digits.substr(dot + 1);
    auto onlyDigits = [](std::string_view s) {
        if (s.empty()) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (!onlyDigits(whole) || !onlyDigits(fraction)) return std::nullopt;
    double v = 0;
    // The whole text is converted, minus sign included; `digits` served only for the check.
    // from_chars ignores the locale, so the decimal separator is a dot everywhere.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

namespace {

// ========================================================================================== the option rows =====

// An option's action reads its value (empty for a flag) into the command line, or returns what is wrong.
using OptionAction = std::string (*)(CommandLine&, const std::string& value);

// `value` does more than label the help: parseCommandLine takes the next argument only when it is
// not null, and valueWords picks its wording from the exact text. `more` must be "" rather than
// null, because usageText builds a string_view from it.
struct OptionRow {
    const char* name;      // "--data-dir"
    const char* value;     // what follows it ("DIR"), or nullptr for a flag
    const char* summary;   // one line: README's list and the first line of --help
    const char* more;      // further --help lines under it ("" for none)
    OptionAction action;
};

// Builds the message a failed action returns, for example: --seed needs a whole number, not "abc".
std::string needs(const char* option, const char* what, const std::string& value) {
    return std::string(option) + " needs " + what + ", not \"" + value + "\"";
}

// The test for a leading '-' also turns away "-0", which the upper bound alone would let through.
// The limit is written out as 3600 in this message and in the option's summary, so both texts have
// to follow a change of kMaxRunSeconds.
std::string readSeconds(CommandLine& cl, const std::string& v) {
    auto s = parsePlainDecimal(v);
    if (!s || v.starts_with('-') || *s > kMaxRunSeconds)
        return needs("--seconds", "a number of seconds from 0 to 3600 (like 2 or 0.5)", v);
    cl.seconds = *s;
    return {};
}

// Splits at the first 'x': "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
// "720x2", which parsePlainWhole refuses, and "x720" fails on its empty width.
std::string readWindow(CommandLine& cl, const std::string& v) {
    auto x = v.find('x');
    auto w = x == std::string::npos ? std::nullopt : parsePlainWhole(std::string_view(v).substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : parsePlainWhole(std::string_view(v).substr(x + 1));
    // The null tests must come before the values are read. The range, 160x120 up to 16384 each
    // way, also guarantees that the casts to int below lose nothing.
    if (!w || !h || *w < 160 || *h < 120 || *w > 16384 || *h > 16384)
        return needs("--window", "a size like 1280x720", v);
    cl.windowWidth = static_cast<int>(*w);
    cl.windowHeight = static_cast<int>(*h);
    return {};
}

// Lookup, parsing and all help texts read this one table, and the help keeps its order. A new
// option needs a row here, plus a case in valueWords if "a number" does not describe its value.
// Rules between options belong after the loop in parseCommandLine, since an action cannot know
// what follows. The lambdas must stay without captures to convert to the plain function pointer.
constexpr OptionRow kOptions[] = {
    {"--help", nullptr, "show this text and exit", "",
     [](CommandLine& cl, const std::string&) {
         // Only a note for the caller: parsing goes on, so a bad option after --help still makes
         // the whole command line fail.
         cl.help = true;
         return std::string();
     }},
    {"--version", nullptr, "say which version of the game this is and exit", "",
     [](CommandLine& cl, const std::string&) {
         cl.version = true;
         return std::string();
     }},
    {"--headless", nullptr, "run the game without a window, in frames of 1/60 s", "",
     [](CommandLine& cl, const std::string&) {
         cl.headless = true;
         return std::string();
     }},
    {"--data-dir", "DIR", "where the save files and settings live",
     "(default: $TOLLIVEX_DATA_DIR, else $XDG_DATA_HOME/tollivex,\n else ~/.local/share/tollivex)",
     [](CommandLine& cl, const std::string& v) {
         // An argument can be present yet empty, as in --data-dir "", so the missing-value check
         // in parseCommandLine does not cover this case.
         if (v.empty()) return std::string("--data-dir needs a folder");
         cl.dataDir = v;
         return std::string();
     }},
    {"--seed", "N", "seed of the game's random numbers (default 0)", "",
     [](CommandLine& cl, const std::string& v) {
         auto n = parsePlainWhole(v);
         if (!n) return needs("--seed", "a whole number", v);
         cl.seed = *n;
         return std::string();
     }},
    {"--today", "YYYY-MM-DD", "play as if today were this date", "",
     [](CommandLine& cl, const std::string& v) {
         cl.today = platform::Clock::parseDate(v);
         // A date that cannot be parsed leaves `today` unset, and that is what is tested here.
         return cl.today ? std::string() : needs("--today", "a real date YYYY-MM-DD", v);
     }},
    {"--frames", "N", "headless: run N frames, then stop", "",
     [](CommandLine& cl, const std::string& v) {
         auto n = parsePlainWhole(v);
         // The bound is checked before the cast because long has only 32 bits on some platforms,
         // where 3000000000 would not fit.
         if (!n || *n > static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
             return needs("--frames", "a whole number of 0 or more", v);
         cl.frames = static_cast<long>(*n);
         return std::string();
     }},
    {"--seconds", "S", "headless: run S seconds, then stop (default 10, at most 3600)",
     "with --screenshot: render S seconds before taking it;\nin the window: play S seconds, then stop", readSeconds},
    {"--script", "FILE", "headless: run an automation script, then stop",
     "(with --replay: after the replay, from where it ended)",
     [](CommandLine& cl, const std::string& v) {
         if (v.empty()) return std::string("--script needs a file");
         cl.script = v;
         return std::string();
     }},
    {"--scene", "NAME", "start in this scene instead of the startup scene", "",
     [](CommandLine& cl, const std::string& v) {
         if (v.empty()) return std::string("--scene needs a scene name");
         cl.scene = v;
         return std::string();
     }},
    {"--fresh", nullptr, "start from an empty data folder (needs --data-dir)",
     "(it removes only the game's own save and settings files there)",
     [](CommandLine& cl, const std::string&) {
         cl.fresh = true;
         return std::string();
     }},
    {"--fullscreen", nullptr, "window: start full screen", "",
     [](CommandLine& cl, const std::string&) {
         cl.fullscreen = true;
         return std::string();
     }},
    {"--window", "WxH", "window: size in pixels (default 1280x720)", "", readWindow},
    {"--screenshot", "FILE", "window: render, write a PNG to FILE and stop", "",
     [](CommandLine& cl, const std::string& v) {
         cl.screenshot = v;
         return std::string();
     }},
    {"--record", "FILE", "record the inputs of this play to FILE", "",
     [](CommandLine& cl, const std::string& v) {
         cl.record = v;
         return std::string();
     }},
    {"--replay", "FILE", "play back recorded inputs from FILE (headless or in the window)",
     "(the replay's seed, date and first scene are used)",
     [](CommandLine& cl, const std::string& v) {
         cl.replay = v;
         return std::string();
     }},
    {"--quality", "low|high", "window: the plain look, or the finished one (shadows, textures, fog, clouds)",
     "(for this run; default: the options setting, else high)",
     [](CommandLine& cl, const std::string& v) {
         if (v != "low" && v != "high") return needs("--quality", "low or high", v);
         cl.quality = v;
         return std::string();
     }},
};

// Names must match in full, so "--seed=5" is unknown; the value has to be a separate argument. The
// returned pointer refers to the static table and stays valid for the whole run.
const OptionRow* findOption(std::string_view word) {
    if (word == "-h") word = "--help";
    for (const OptionRow& r : kOptions)
        if (word == r.name) return &r;
    return nullptr;
}

// What a missing value is called in "--seed needs a number".
const char* valueWords(const OptionRow& r) {
    // Call this only for rows that take a value: a string_view cannot be made from a null pointer.
    std::string_view v = r.value;
    if (v == "DIR") return "a folder";
    if (v == "FILE") return "a file";
    if (v == "NAME") return "a scene name";
    if (v == "WxH") return "a size WxH";
    if (v == "YYYY-MM-DD") return "a date YYYY-MM-DD";
    if (v == "low|high") return "low or high";
    // Reached by the placeholders "N" and "S".
    return "a number";
}

std::string words(const OptionRow& r) { return r.value ? std::string(r.name) + " " + r.value : std::string(r.name); }

std::string padded(const std::string& words) {
    // With the two leading spaces, summaries start at column 25, the same indent usageText gives
    // the further lines. "--seed N" has 8 characters and gets 15 spaces; words of 23 or more still
    // get one, so they never touch the summary.
    constexpr std::size_t kColumn = 23;
    return "  " + words + std::string(words.size() < kColumn ? kColumn - words.size() : 1, ' ');
}

}   // namespace

// ================================================================================================ parsing =====

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Stops at the first problem. When an option is repeated, the later value replaces the earlier
    // one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = findOption(args[i]);
        if (!row) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (row->value) {
            if (i + 1 >= args.size()) {
                error = std::string(row->name) + " needs " + valueWords(*row);
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so the "-5" in "--seed -5"
            // reaches the action and is refused there as a value, not as an unknown option.
            // Advancing `i` keeps it from being read as an option itself.
            value = args[++i];
        }
        if (std::string problem = row->action(cl, value); !problem.empty()) {
            error = problem;
            return std::nullopt;
        }
    }
    // The checks on combinations wait until every argument is read, so the order of options does
    // not matter. With --screenshot, --seconds sets how long to render before the picture, so it
    // does not compete with --frames there.
    if (cl.frames && cl.seconds && !cl.screenshot) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    // Only a folder named on the command line counts; one set through the environment is not
    // enough.
    if (cl.fresh && !cl.dataDir) {
        error = "--fresh needs --data-dir, so that it never empties the player's own folder by accident";
        return std::nullopt;
    }
    if (cl.screenshot && cl.headless) {
        error = "--screenshot needs the window; leave out --headless";
        return std::nullopt;
    }
    if (cl.record && cl.replay) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return cl;
}

// ============================================================================================= usage text =====

std::string optionSummary() {
    std::string out;
    for (const OptionRow& r : kOptions) out += padded(words(r)) + r.summary + "\n";
    return out;
}

std::vector<OptionHelp> optionHelp() {
    std::vector<OptionHelp> rows;
    // The words go out without padding and `more` keeps its line breaks, leaving the layout to the
    // caller.
    for (const OptionRow& r : kOptions) rows.push_back({words(r), r.summary, r.more});
    return rows;
}

std::string usageText() {
    std::string options;
    for (const OptionRow& r : kOptions) {
        options += padded(words(r)) + r.summary + "\n";
        std::string_view more = r.more;
        // Prints one indented line per piece of `more`. For "a\nbc", the first pass prints "a" and
        // drops two characters, the second prints "bc" and empties the view. Both min calls matter
        // on the last piece: find returns npos there, and remove_prefix must not go past the end.
        while (!more.empty()) {
            std::size_t end = std::min(more.find('\n'), more.size());
            options += std::string(25, ' ') + std::string(more.substr(0, end)) + "\n";
            more.remove_prefix(std::min(end + 1, more.size()));
        }
    }
    // `options` ends with a line break and the raw string begins with one, which makes the blank
    // line before the controls.
    return "Usage: tollivex [options]\n\n"
           "Tollivex World: roll the ball through the levels of the Valley, the Dungeon and Space.\n\n"
           "Options:\n" +
           options +
           R"(
Controls in the window: WASD or the arrows steer, IJKL or a right-button drag turns the camera,
Space jumps, Left Shift rushes, Esc pauses or goes back, F11 switches full screen; touch and
gamepads work too (sticks steer and turn, A jumps, the right shoulder rushes, B or Start goes back).

Exit status: 0 on success, 1 when a script fails or the game cannot start, 2 on a bad command line
or input file.
)";
}

std::string versionText() { return std::string("Tollivex World ") + TOLLIVEX_VERSION + "\n"; }

std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
    // An absent option is passed on as an empty string. That cannot be confused with a given
    // folder, because the --data-dir action refuses an empty value.
    return platform::store::resolveDataFolder(fromCommandLine ? fromCommandLine->string() : std::string());
}

}   // namespace tollivex
