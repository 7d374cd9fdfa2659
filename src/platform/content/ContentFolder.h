// Where the game's content (scenes, templates, sprites, sounds, fonts, materials) is read from.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The content folder, first that applies:
///   1. $TOLLIVEX_CONTENT_DIR, when set and not empty (tests and modders point it anywhere);
///   2. ../share/games/tollivex/content beside the running executable, when that folder exists (an installed
///      game, wherever its prefix is);
///   3. the source tree's content folder, but only for executables inside the build tree they were built in,
///      so an installed copy never quietly reads a build tree that happens to still be there.
/// When none applies it is the installed location of 2, which does not exist: the caller reports it.
std::filesystem::path contentFolder();

/// What contentFolder() decides from: each input stands for one source above.
struct ContentSearch {
    std::string environment;              // $TOLLIVEX_CONTENT_DIR, "" when unset
    std::filesystem::path executable;     // the running program, "" when unknown
    std::filesystem::path buildContent;   // the source tree's content folder, "" in builds without one
    std::filesystem::path buildDir;       // the build tree the program was built in
};

/// The decision of contentFolder() for given inputs; reads the file system only to see which folders exist.
std::filesystem::path resolveContentFolder(const ContentSearch& search);

/// The installed content folder relative to the folder of the executable.
inline constexpr const char* kInstalledContent = "../share/games/tollivex/content";

}   // namespace platform
