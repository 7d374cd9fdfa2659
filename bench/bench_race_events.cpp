// The shipped Tower Climb, Don't Let the Time End and daily bonus scenes played for 10 minutes of game time:
// the tower built upwards a stage every 12 s with the lava rising under it, the corridors' keys, hourglasses and
// coins, the bonus level's ever denser coin rain.
//
//   BM_RaceEventSoak/0..2   "level 0-4", "level 0-5", "level 0-x"; one pass of 36000 frames of 1/60 s.
//                           Counters: frame cost over the first and the last 10 s (ms), objects alive at the
//                           end, resident memory after the first and the last 10 s (MB).
//
// The ball is kept alive (its health topped up every frame, the time bar made endless) and left where it starts,
// so nothing is taken: the worst case of what the controllers pile up. The lava rises past it and swallows the
// floors it reaches; the tower above goes on growing by a stage every 12 s, so its objects grow with the time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "data/SettingsKeys.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "play/CircleHealthbar.h"
#include "play/TimeCounterComponent.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 36000;   // 10 minutes
constexpr int kWindow = 600;     // 10 s measured at each end
constexpr float kEndless = 1e9f;
const char* const kScenes[] = {"level 0-4", "level 0-5", "level 0-x"};

// The ball is looked up once: a search by name walks every object and would be counted in the frame.
double framesMs(tollivex::Game& game, Handle<GameObject>& player, int n) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        if (!player) player = game.world().find("Player");
        if (GameObject* ball = player.get()) {
            if (auto* health = ball->getComponent<tollivex::CircleHealthbar>()) health->RestoreHealth(kEndless);
        }
        game.frame(kFrame);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void endlessTime(World& w) {
    if (GameObject* controller = w.findWithTag("GameController")) {
        if (auto* clock = controller->getComponent<tollivex::TimeCounterComponent>()) {
            clock->timeCounter = clock->timeLeft = kEndless;
        }
    }
}

void BM_RaceEventSoak(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    char folder[] = "/tmp/tollivex-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    for (auto _ : state) {
        tollivex::GameOptions options;
        options.dataDir = folder;
        options.firstScene = scene;
        tollivex::Game game(options);
        if (!game.boot()) std::abort();            // the first start's account and settings
        tollivex::settings::showTutorial.set(0);   // a welcome dialog would slow the play to a tenth
        World& w = game.world();
        if (!w.loadSceneNow(scene)) std::abort();
        game.frame(kFrame);   // the ball is made at the scene's start
        endlessTime(w);
        Handle<GameObject> player;
        state.counters["start_ms"] = framesMs(game, player, kWindow);
        state.counters["start_rss_mb"] = residentMb();
        framesMs(game, player, kFrames - 2 * kWindow);
        state.counters["end_ms"] = framesMs(game, player, kWindow);
        state.counters["end_rss_mb"] = residentMb();
        int objects = 0;
        w.forEachObject([&](GameObject&) { ++objects; });
        state.counters["objects"] = objects;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RaceEventSoak)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}   // namespace
