// Frame cost of each chapter level as a player meets it, headless: the level's recorded replay
// (tests/replays/level-C-N.tvxr) played from a fresh data folder, so the ball rolls past every enemy, platform
// and hazard on its route. Game code and physics only, no drawing. Run pinned to one core, e.g.
// `taskset -c 2 build/tollivex-bench --benchmark_filter='Replay/level 2-'`.
//
//   BM_Replay/level C-N   one whole play of the replay per iteration; "mean_us" is the mean cost of a frame,
//                         "worst_us" the dearest single frame of play (after the frames that build the scene,
//                         before the one that opens the result panel), "at_s" when in the play it came,
//                         "frames" the replay's length
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Game.h"
#include "data/SettingsKeys.h"
#include "platform/content/ContentFolder.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"

using namespace platform;

namespace {

std::filesystem::path replayFolder() { return contentFolder().parent_path() / "tests" / "replays"; }

/// A data folder of its own for one play, gone with it.
class PlayFolder {
public:
    PlayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tollivex-replay-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PlayFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void playReplay(benchmark::State& state, const std::filesystem::path& file) {
    std::string error;
    auto replay = readReplayFile(file, error);
    if (!replay) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr size_t kBuildFrames = 3;   // the scene is built in these; loading is not a frame of play
    double total = 0, worst = 0, worstAt = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayFolder data;
        tollivex::GameOptions options;
        options.dataDir = data.path();
        options.seed = replay->header.seed;
        options.today = replay->header.today;
        options.firstScene = replay->header.firstScene;
        auto game = std::make_unique<tollivex::Game>(options);
        if (!game->boot()) {
            state.SkipWithError("the level did not boot");
            return;
        }
        Controls controls;
        state.ResumeTiming();
        double clock = 0;
        for (size_t i = 0; i < replay->frames.size(); ++i) {
            const ControlFrame& frame = replay->frames[i];
            const auto t0 = Clock::now();
            controls.apply(game->world(), frame);
            game->frame(frame.dt);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            clock += frame.dt;
            total += us;
            ++frames;
            const bool playing = i >= kBuildFrames && tollivex::settings::LevelSuccess.get() != 1;
            if (playing && us > worst) worst = us, worstAt = clock;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["mean_us"] = frames ? total / double(frames) : 0;
    state.counters["worst_us"] = worst;
    state.counters["at_s"] = worstAt;
    state.counters["frames"] = double(replay->frames.size());
}

/// Every chapter level with a replay, in chapter and level order.
const bool registered = [] {
    const std::regex name(R"(level-(\d+)-(\d+)\.tvxr)");
    std::vector<std::pair<std::pair<int, int>, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(replayFolder(), ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back({{std::stoi(m[1]), std::stoi(m[2])}, entry.path()});
    }
    std::sort(found.begin(), found.end());
    for (const auto& [number, file] : found) {
        const std::string level = std::to_string(number.first) + "-" + std::to_string(number.second);
        benchmark::RegisterBenchmark(("BM_Replay/level " + level).c_str(),
                                     [file](benchmark::State& s) { playReplay(s, file); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}   // namespace
