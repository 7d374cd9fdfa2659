// The command line of `tollivex`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
};

/// Parses the arguments (without the program name). On bad input returns nothing and sets `error` to one
/// line saying what is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of `tollivex --help`.
std::string usageText();

/// The one line of `tollivex --version`: the game's name and its version.
std::string versionText();

/// The data folder: --data-dir, else TOLLIVEX_DATA_DIR, else $XDG_DATA_HOME/tollivex, else
/// ~/.local/share/tollivex.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine);

} // namespace tollivex
