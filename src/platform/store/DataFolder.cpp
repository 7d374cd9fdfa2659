/*
 * Picks the data folder from the command line, the environment or a fixed fallback; the
 * one-argument overload only reads the variables and passes them to the other, which holds the
 * rule.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>

namespace platform::store {

std::filesystem::path resolveDataFolder(std::string_view commandLineDir) {
    return resolveDataFolder(commandLineDir, std::getenv("TOLLIVEX_DATA_DIR"), std::getenv("XDG_DATA_HOME"),
                             std::getenv("HOME"));
}

std::filesystem::path resolveDataFolder(std::string_view commandLineDir, const char* tollivexDataDir,
                                        const char* xdgDataHome, const char* home) {
    // The null test must come first, as getenv returns null for an unset variable.
    auto set = [](const char* v) { return v && *v; };
    if (!commandLineDir.empty()) return std::filesystem::path(commandLineDir);
    if (set(tollivexDataDir)) return std::filesystem::path(tollivexDataDir);
    // The XDG base directory rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (set(xdgDataHome) && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "tollivex";
    if (set(home)) return std::filesystem::path(home) / ".local/share/tollivex";
    return std::filesystem::path("tollivex-data");
}

}   // namespace platform::store
