// The command line of `tollivex`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"

namespace tollivex {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::uint64_t seed = 0;
    std::optional<platform::Date> today;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    bool fresh = false;
    std::optional<std::string> scene;   // first scene instead of "startup"
    // Window driver.
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    std::optional<std::string> quality;   // "low" or "high": the look for this run, over the options setting
};

/// Parses the arguments (without the program name). On bad input returns nothing and sets `error` to one
/// line saying what is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of `tollivex --help`, made from the option rows.
std::string usageText();
/// One line per option, its words and the first line of its help: the list README.md shows.
std::string optionSummary();

/// An option as --help shows it: its words ("--data-dir DIR"), the first line of its help and the lines under it
/// ("" for none, else lines parted by '\n'). The manual page is written from these.
struct OptionHelp {
    std::string words;
    std::string summary;
    std::string more;
};
/// Every option, in the order of --help.
std::vector<OptionHelp> optionHelp();

/// The longest run `--seconds` and a script's waits and timeouts may ask for, in seconds.
inline constexpr double kMaxRunSeconds = 3600;

/// A whole number written as plain decimal digits: no sign, no space, no "0x"; nothing otherwise.
std::optional<std::uint64_t> parsePlainWhole(std::string_view text);
/// A number written as plain decimals ("2", "0.25", "-1.5"): no exponent, no "+", no space, no hex, no
/// nan or inf; nothing otherwise.
std::optional<double> parsePlainDecimal(std::string_view text);

/// The one line of `tollivex --version`: the game's name and its version.
std::string versionText();

/// The data folder: --data-dir, else TOLLIVEX_DATA_DIR, else $XDG_DATA_HOME/tollivex, else
/// ~/.local/share/tollivex.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine);

}   // namespace tollivex
