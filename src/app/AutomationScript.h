// Automation scripts: the game driven and checked from a text file, headless.
//
// One command a line; blank lines and lines starting with '#' are skipped. Words are separated by spaces;
// a word in double quotes may hold spaces and the escapes \n, \" and \\. The commands (README lists them):
//
//   wait SECONDS                   until-scene NAME [TIMEOUT]        until-active PATH [TIMEOUT]
//   click PATH                     press PATH                        release PATH
//   stick PATH X Y                 key NAME down|up                  teleport PATH TARGET_PATH
//   expect-scene NAME              expect-text PATH "TEXT"           expect-active PATH
//   expect-absent PATH             expect-sprite PATH NAME           expect-setting int|float|string KEY VALUE
//   expect-field PATH COMPONENT FIELD VALUE                          set-setting int|float|string KEY VALUE
//   ads fill on|off                ads finish                        ads close
//   net none|carrier|lan           today YYYY-MM-DD                  dump PATH
//   load NAME                      quit
//
// PATHs are those of app/ObjectPath.h. A failed expectation is reported with its line and the run goes on;
// a timeout or a broken command ends the run. The whole file is checked before anything runs, so a typo
// near the end is found without playing the script up to it.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

namespace tollivex {

class Game;

/// Splits one line into words; nothing (and `error` set) for an unterminated string or a bad escape.
std::optional<std::vector<std::string>> tokenizeScriptLine(std::string_view line, std::string& error);

/// What the script runner needs from services outside the engine core. Unset hooks make their commands
/// fail with a message.
struct ScriptServices {
    std::function<void(bool fill)> adsFill;
    std::function<bool()> adsFinish;   // false when no advert is showing
    std::function<bool()> adsClose;
    std::function<void(std::string_view reachability)> setNetwork;   // "none", "carrier", "lan"
    std::function<void(platform::GameObject&)> stopBody;             // zeroes the velocity of a teleported body
};

struct ScriptLine {
    int number = 0;               // 1-based line in the file
    std::string text;             // the line as written, for reports
    std::vector<std::string> words;
};

struct ScriptOutcome {
    int passed = 0;
    int failed = 0;
    bool completed = false;       // false: a timeout or a broken command ended it early
    bool ok() const { return failed == 0 && completed; }
};

class AutomationScript {
public:
    /// Reads and checks a script; nothing (with `error` naming the line) when a line is broken.
    static std::optional<AutomationScript> parse(std::string_view source, std::string name, std::string& error);

    /// Runs it on a booted game, printing failures and the final "N passed, N failed" line to `out`.
    ScriptOutcome run(Game& game, const ScriptServices& services, std::ostream& out) const;

    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    std::string name_;
    std::vector<ScriptLine> lines_;
};

} // namespace tollivex
