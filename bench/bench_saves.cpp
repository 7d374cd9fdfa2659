// What a save costs the frame that asks for it: the frame in which a won level's result panel opens (it
// credits the coins and records the level as one change of the account and the level map), on a data folder
// on the ordinary disk, so the flushes are real. Frames run as in the window (they do not wait for saves).
//
//   BM_WonLevelFrame   level 1-1 booted; the frame that opens its result panel on a won level (wall time).
//                      Counter settle_us: how long after that frame the change was on disk (the disk's share).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "data/StorageHandler.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
using Clock = std::chrono::steady_clock;

/// A data folder beside the build (not under a memory-backed temporary folder), gone with it.
class DiskFolder {
public:
    DiskFolder() {
        std::string pattern = (std::filesystem::current_path() / "bench-saves-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DiskFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::unique_ptr<tollivex::Game> boot(const std::filesystem::path& data, const std::string& scene) {
    tollivex::GameOptions options;
    options.dataDir = data;
    options.seed = 7;
    options.today = Date{2026, 6, 15};
    options.firstScene = scene;
    options.framesWaitForSaves = false;   // as in the window
    auto game = std::make_unique<tollivex::Game>(options);
    if (!game->boot()) std::abort();
    return game;
}

GameObject* childNamed(GameObject& parent, const std::string& name) {
    for (int i = 0; GameObject* c = parent.childAt(i); ++i)
        if (c->name == name) return c;
    return nullptr;
}

double sinceMicros(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void wonLevelFrame(benchmark::State& state) {
    double settle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<DiskFolder>();
        auto game = boot(data->path(), "level 1-1");
        for (int i = 0; i < 10; ++i) game->frame(kFrame);
        Settings::setString("LevelName", "level 1-1");
        Settings::setInt("LevelSuccess", 1);
        Settings::setInt("LevelScore", 900);
        Settings::setInt("LevelCoin", 12);
        Settings::setInt("LevelTime", 20);
        Settings::flushIfChanged();
        GameObject* canvas = game->world().find("Canvas");
        GameObject* panel = canvas ? childNamed(*canvas, "gameCompletePanel") : nullptr;
        if (!panel) {
            state.SkipWithError("level 1-1 has no result panel");
            return;
        }
        state.ResumeTiming();
        panel->setActive(true);
        game->frame(kFrame);
        state.PauseTiming();
        const auto t0 = Clock::now();
        tollivex::StorageHandler::settle();
        settle += sinceMicros(t0);
        auto map =
            tollivex::StorageHandler::LoadData<std::vector<tollivex::ChapterDetails>>(tollivex::SaveKind::Levels);
        if (!map || !(*map)[0].levels[1].isUnlocked) state.SkipWithError("the won level was not recorded");
        game.reset();
        data.reset();   // its removal is no part of the frame
        state.ResumeTiming();
    }
    state.counters["settle_us"] = settle / double(state.iterations());
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_WonLevelFrame", wonLevelFrame)->Iterations(40)->Unit(benchmark::kMicrosecond);
    return true;
}();

}   // namespace
