// Where the player's files live: the save files and the settings file.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform::store {

// The data folder, first that applies: `commandLineDir` (--data-dir) when not empty, the environment variable
// TOLLIVEX_DATA_DIR when set and not empty, $XDG_DATA_HOME/tollivex when XDG_DATA_HOME is an absolute path,
// $HOME/.local/share/tollivex, and "./tollivex-data" when not even HOME is set. Creates nothing.
std::filesystem::path resolveDataFolder(std::string_view commandLineDir);

// The same rule with the environment given (nullptr for an unset variable), for tests.
std::filesystem::path resolveDataFolder(std::string_view commandLineDir, const char* tollivexDataDir,
                                        const char* xdgDataHome, const char* home);

}   // namespace platform::store
