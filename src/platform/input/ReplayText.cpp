/*
 * Compiles a hand-written play script into a Replay and prints a Replay as readable text. The
 * compiler works line by line: some commands fill the header, "screen" changes the size given to
 * the frames of later lines, and the rest append frames. The first bad line ends the work with its
 * number in the error. Both directions share one table of key names, so a key is printed under the
 * name the script accepts. The printed form is for reading and is not itself a script.
 */
#include "platform/input/ReplayText.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// Only turns seconds into a number of frames. The compiler leaves each frame's dt at
// ControlFrame's default, so the two must agree for a hold to last as long as it says.
constexpr float kFrame = 1.0f / 60.0f;
// Longer than any level: a typo such as "wait 6000" should not make a four-hour file.
constexpr double kMaxSeconds = 60.0 * 60.0;

struct KeyName {
    const char* name;
    std::uint16_t key;
};
// A key missing here is refused in scripts and left out of descriptions without a word. The row
// order is the order in which describeReplay prints keys.
constexpr KeyName kKeyNames[] = {
    {"up", kKeyMoveUp},     {"down", kKeyMoveDown},     {"left", kKeyMoveLeft},     {"right", kKeyMoveRight},
    {"lookup", kKeyLookUp}, {"lookdown", kKeyLookDown}, {"lookleft", kKeyLookLeft}, {"lookright", kKeyLookRight},
    {"jump", kKeyJump},     {"rush", kKeyRush},         {"back", kKeyBack},         {"confirm", kKeyConfirm},
};

// The whole word has to be a number: "2x" fails because strtod stops at the x, and "inf" and "nan"
// fail the finite test. On failure `out` may already have been overwritten.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}   // namespace

std::optional<Replay> compileReplayText(const std::string& text, std::string& error) {
    Replay r;
    Vec2 screen{1920, 1080};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double seconds = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // Rounds to the nearest frame but never to none: 1.5 s gives 90 frames, and 0.001 s, which
    // would round to 0, gives 1.
    auto frameCount = [&](double s) { return std::max(1L, std::lround(s / kFrame)); };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++number;
        // Cuts at the first # anywhere in the line, so a scene name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        // Starts afresh on each line: sticks and keys held by one command do not carry over into
        // the next.
        ControlFrame f;
        f.screenSize = screen;
        if (command == "seed") {
            double v = 0;
            if (!readNumber(in, v) || v < 0 || v != std::floor(v)) return fail("seed needs a whole number");
            r.header.seed = static_cast<std::uint64_t>(v);
        } else if (command == "today") {
            std::string date;
            in >> date;
            r.header.today = Clock::parseDate(date);
            if (!r.header.today) return fail("today needs a real date YYYY-MM-DD, not \"" + date + "\"");
        } else if (command == "scene") {
            std::string name;
            // Takes the rest of the line, so "scene level 1-1" keeps the space inside the name.
            std::getline(in >> std::ws, name);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
            if (name.empty()) return fail("scene needs a name");
            r.header.firstScene = name;
        } else if (command == "screen") {
            double w = 0, h = 0;
            if (!readNumber(in, w) || !readNumber(in, h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("screen needs a width and a height in pixels");
            screen = {static_cast<float>(w), static_cast<float>(h)};
        } else if (command == "wait" || command == "hold") {
            double s = 0;
            if (!readNumber(in, s) || s <= 0) return fail(command + " needs a number of seconds above 0");
            std::string word;
            while (in >> word) {
                if (command == "wait") return fail("wait takes only seconds; use hold to press something");
                if (word == "move" || word == "look") {
                    double x = 0, y = 0;
                    if (!readNumber(in, x) || !readNumber(in, y) || std::fabs(x) > 1 || std::fabs(y) > 1)
                        return fail(word + " needs x and y between -1 and 1");
                    (word == "move" ? f.moveAxes : f.lookAxes) = {static_cast<float>(x), static_cast<float>(y)};
                } else if (word == "keys") {
                    std::string key;
                    // Reads to the end of the line, so "keys" has to come last: in "hold 2 keys
                    // jump move 0 1" the word "move" is refused as an unknown key.
                    while (in >> key) {
                        const KeyName* found = nullptr;
                        for (const KeyName& k : kKeyNames) found = key == k.name ? &k : found;
                        if (!found) return fail("unknown key \"" + key + "\"");
                        f.keys |= found->key;
                    }
                } else {
                    return fail("hold takes move, look and keys, not \"" + word + "\"");
                }
            }
            // Tested before the frames are added, so a mistyped duration never builds its huge
            // list. The sum uses the seconds as written; "tap" and "focus" do not count towards
            // it.
            seconds += s;
            if (seconds > kMaxSeconds) return fail("the play is longer than an hour");
            r.frames.insert(r.frames.end(), static_cast<std::size_t>(frameCount(s)), f);
        } else if (command == "tap") {
            double x = 0, y = 0;
            if (!readNumber(in, x) || !readNumber(in, y)) return fail("tap needs a screen point x y");
            Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            // Down and up share one frame and one point. Id 1 lies below kVirtualFingerBase, so it
            // counts as a real finger and cannot clash with the virtual ones.
            f.pointers = {{PointerReport::Down, 1, at}, {PointerReport::Up, 1, at}};
            r.frames.push_back(f);
        } else if (command == "focus") {
            std::string how;
            in >> how;
            if (how != "lost" && how != "gained") return fail("focus is lost or gained");
            f.focus = how == "lost" ? FocusChange::Lost : FocusChange::Gained;
            r.frames.push_back(f);
        } else {
            return fail("unknown command \"" + command + "\"");
        }
    }
    return r;
}

std::string describeReplay(const Replay& replay) {
    std::string out = "seed " + std::to_string(replay.header.seed) + "\nscene " + replay.header.firstScene + "\n";
    if (replay.header.today) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", replay.header.today->year, replay.header.today->month,
                      replay.header.today->day);
        out += std::string("today ") + date + "\n";
    }
    char buffer[256];
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        const ControlFrame& f = replay.frames[i];
        // %g shows about six significant digits, so two frames that print alike may still differ
        // slightly.
        std::snprintf(buffer, sizeof buffer, "frame %zu dt %.6f move %g %g look %g %g screen %gx%g keys", i, f.dt,
                      f.moveAxes.x, f.moveAxes.y, f.lookAxes.x, f.lookAxes.y, f.screenSize.x, f.screenSize.y);
        out += buffer;
        for (const KeyName& k : kKeyNames) {
            if (f.keys & k.key) out += std::string(" ") + k.name;
        }
        if (f.focus != FocusChange::None) out += f.focus == FocusChange::Lost ? " focus lost" : " focus gained";
        for (const PointerReport& p : f.pointers) {
            // Indexed by the report's kind, so the order has to follow PointerReport::Kind.
            static const char* const kinds[] = {"down", "move", "up"};
            std::snprintf(buffer, sizeof buffer, " finger %d %s %g %g", p.pointerId, kinds[p.kind], p.position.x,
                          p.position.y);
            out += buffer;
        }
        if (!replay.complete && i + 1 == replay.frames.size()) out += " (cut short here)";
        out += "\n";
    }
    return out;
}

}   // namespace platform
