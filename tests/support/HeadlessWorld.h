// Test support: a headless game with a temporary data folder, a fixed seed and a fixed date.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace testsupport {

/// A folder under the system's temporary folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct WorldOptions {
    std::uint64_t seed = 1;
    platform::Date today{2026, 6, 15};
    std::string firstScene = "startup";
};

class HeadlessWorld {
public:
    explicit HeadlessWorld(WorldOptions options = {});

    tollivex::Game& game() { return *game_; }
    platform::World& world() { return game_->world(); }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    /// Loads a scene at once (from content, or one registered with world().registerScene); asserts success.
    void load(const std::string& scene);
    /// Frames of 1/60 s.
    void frames(int n);
    void seconds(double s);
    /// An active object by name or path, nullptr if none.
    platform::GameObject* find(const std::string& path) { return world().find(path); }

private:
    TempDir dir_;
    std::unique_ptr<tollivex::Game> game_;
};

}   // namespace testsupport
