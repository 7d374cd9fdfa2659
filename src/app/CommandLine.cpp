#include "app/CommandLine.h"

#include "platform/store/DataFolder.h"

#include <charconv>
#include <cstdlib>

namespace tollivex {

namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace

std::string usageText() {
    return R"(Usage: tollivex [options]

Tollivex World: roll the ball through the levels of the Valley, the Dungeon and Space.

Options:
  --help                 show this text and exit
  --version              say which version of the game this is and exit
  --headless             run the game without a window, in frames of 1/60 s
  --data-dir DIR         where the save files and settings live
                         (default: $TOLLIVEX_DATA_DIR, else $XDG_DATA_HOME/tollivex,
                          else ~/.local/share/tollivex)
  --seed N               seed of the game's random numbers (default 0)
  --today YYYY-MM-DD     play as if today were this date
  --frames N             headless: run N frames, then stop
  --seconds S            headless: run S seconds of game frames, then stop (default 10)
                         with --screenshot: render S seconds before taking it;
                         in the window: play S seconds, then stop
  --script FILE          headless: run an automation script, then stop (with --replay: after the
                         replay, from where it ended)
  --scene NAME           start in this scene instead of the startup scene
  --fresh                start from an empty data folder (needs --data-dir; removes only the
                         game's own save and settings files there)
  --fullscreen           window: start full screen
  --window WxH           window: size in pixels (default 1280x720)
  --screenshot FILE      window: render, write a PNG to FILE and stop
  --record FILE          record the inputs of this play to FILE
  --replay FILE          play back recorded inputs from FILE (headless or in the window); the
                         replay's seed, date and first scene are used

Controls in the window: WASD or the arrows steer, IJKL or a right-button drag turns the camera,
Space jumps, Left Shift rushes, Esc pauses or goes back, F11 switches full screen; touch and
gamepads work too (sticks steer and turn, A jumps, the right shoulder rushes, B or Start goes back).

Exit status: 0 on success, 1 when a script fails, 2 on a bad command line.
)";
}

std::string versionText() { return std::string("Tollivex World ") + TOLLIVEX_VERSION + "\n"; }

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fresh") {
            cl.fresh = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            if (!parseNumber(*v, cl.seed)) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--today") {
            const std::string* v = value("a date YYYY-MM-DD");
            if (!v) return std::nullopt;
            cl.today = platform::Clock::parseDate(*v);
            if (!cl.today) {
                error = "--today needs a real date YYYY-MM-DD, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            long n = 0;
            if (!parseNumber(*v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--seconds") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(v->c_str(), &end);
            if (v->empty() || *end != '\0' || !(s >= 0) || s > 1e7) {
                error = "--seconds needs a number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            cl.script = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            cl.scene = *v;
        } else if (a == "--window") {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v->substr(0, x), w) || !parseNumber(v->substr(x + 1), h) ||
                w < 160 || h < 120 || w > 16384 || h > 16384) {
                error = "--window needs a size like 1280x720, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.windowWidth = w;
            cl.windowHeight = h;
        } else if (a == "--screenshot" || a == "--record" || a == "--replay") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            (a == "--screenshot" ? cl.screenshot : a == "--record" ? cl.record : cl.replay) = *v;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (cl.frames && cl.seconds && !cl.screenshot) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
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

std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
    return platform::store::resolveDataFolder(fromCommandLine ? fromCommandLine->string() : std::string());
}

} // namespace tollivex
