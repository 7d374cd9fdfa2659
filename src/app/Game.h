// One running game: the world with every engine service installed, the content, the stores, the first scene.
// Both drivers, the tests and the benchmarks start the game through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace platform {
class ContentLibrary;
}

namespace tollivex {

/// The scene a game normally starts in: it holds the first-run setup and the opening curtain.
inline constexpr const char* kStartupScene = "startup";

/// Where the game reads its content when nothing says otherwise (see ContentLibrary::defaultRoot).
std::filesystem::path defaultContentRoot();

struct GameOptions {
    std::filesystem::path dataDir;         // where saves and settings live
    std::uint64_t seed = 0;                // the one random source
    std::optional<platform::Date> today;   // fixes the calendar date
    std::filesystem::path contentRoot = defaultContentRoot();
    std::string firstScene = kStartupScene;
    // Whether each frame starts by waiting for the saves of the frames before. Headless runs do, so that a
    // save's outcome reaches the game on the same frame every time (scripts and replays play the same); the
    // window does not, so a frame never waits for the disk and an outcome arrives on the first frame after
    // the disk is done.
    bool framesWaitForSaves = true;
};

class Game {
public:
    explicit Game(GameOptions options);
    ~Game();

    platform::World& world() { return *world_; }
    platform::ContentLibrary& content() { return *content_; }
    const GameOptions& options() const { return options_; }

    /// Loads the first scene; false (logged) when it cannot be built. A first scene other than the startup
    /// scene is preceded by the first-run setup, which only makes the save files that are missing.
    bool boot();
    /// One frame of `dt` real seconds.
    void frame(float dt);
    /// Writes what is pending (the settings store, the saves asked for) — at exit and when the window loses
    /// focus.
    void flushStores();

private:
    GameOptions options_;
    std::unique_ptr<platform::ContentLibrary> content_;
    std::unique_ptr<platform::World> world_;
};

}   // namespace tollivex
