// Automation scripts: the game driven and checked from a text file, headless.
//
// One command a line; blank lines are skipped and a word starting with '#' starts a comment to the end of the
// line. Words are separated by spaces; a word in double quotes may hold spaces and the escapes \n, \" and \\.
// The commands are the rows of the table in AutomationScript.cpp (scriptCommandTable() prints them, as README
// lists them). // PATHs are those of app/ObjectPath.h. A failed expectation is reported with its line and the run goes on;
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

/// The commands as README.md's table lists them, one Markdown row per command, from the command rows.
std::string scriptCommandTable();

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
    int number = 0;     // 1-based line in the file
    std::string text;   // the line as written, for reports
    std::vector<std::string> words;
};

struct ScriptOutcome {
    int passed = 0;
    int failed = 0;
    bool completed = false;   // false: a timeout or a broken command ended it early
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

}   // namespace tollivex
