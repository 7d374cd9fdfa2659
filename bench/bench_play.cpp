// Frame cost of the whole game, headless: real levels from content/, with crowds added by code, and one ray
// in a world of many colliders. Run pinned to one core (`taskset -c 2 build/tollivex-bench
// --benchmark_filter=Level`) so that the figures of two builds compare.
//
//   BM_LevelCrowd/N          level 1-8, the ball at rest, N slimes circling by code and N copper coins
//   BM_LevelCrowd/linearity  the same at 0, 100 and 800 in one run: the "per_pair_ratio" counter is the
//                            cost of a spawned pair at 800 over its cost at 100 (linear: about 1)
//   BM_LevelIdle/level 1-7   level 1-7 with no input: its flame vents cast a ray for every live flame
//   BM_RaycastAmong/N        one ray among N static colliders
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 30;

/// A data folder of its own for one benchmark run, gone with it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tollivex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Moves its object round a circle by code every frame, as a patrolling enemy's script would.
class Circler : public Component {
public:
    Vec3 centre;
    float radius = 1.5f, speed = 1.0f, phase = 0;
    void update() override {
        phase += speed * Time::deltaTime();
        transform().setPosition(centre + Vec3{std::cos(phase) * radius, 0, std::sin(phase) * radius});
    }
};

/// A booted level, played without input.
struct PlayedLevel {
    ScratchFolder data;
    std::unique_ptr<tollivex::Game> game;

    explicit PlayedLevel(const std::string& scene) {
        tollivex::GameOptions options;
        options.dataDir = data.path();
        options.seed = 7;
        options.today = Date{2026, 6, 15};
        options.firstScene = scene;
        game = std::make_unique<tollivex::Game>(options);
        if (!game->boot()) std::abort();
    }
    World& world() { return game->world(); }
    void frame() { game->frame(kFrame); }

    /// `n` slimes circling and `n` copper coins on a grid beside the level, away from the ball's start.
    void addCrowd(int n) {
        World& w = world();
        GameObject* slime = w.findTemplate("slime");
        GameObject* coin = w.findTemplate("coppercoin");
        if (!slime || !coin) std::abort();
        const int side = int(std::ceil(std::sqrt(float(n))));
        for (int i = 0; i < n; ++i) {
            const Vec3 at{40.0f + (i % side) * 4.0f, 1.0f, (i / side) * 4.0f};
            GameObject& e = w.instantiate(*slime, at, Quat::identity());
            auto& c = e.addComponent<Circler>();
            c.centre = at;
            c.phase = float(i);
            c.speed = 0.5f + float(i % 7) * 0.25f;
            w.instantiate(*coin, at + Vec3{2, 0, 2}, Quat::identity());
        }
    }
};

double frameMicros(PlayedLevel& level, int frames) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) level.frame();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

void levelCrowd(benchmark::State& state) {
    const int n = int(state.range(0));
    PlayedLevel level("level 1-8");
    level.addCrowd(n);
    for (int i = 0; i < kWarmUpFrames; ++i) level.frame();
    for (auto _ : state) level.frame();
    state.counters["pairs"] = n;
    state.counters["colliders"] = installPhysics(level.world()).colliderCount();
    state.counters["same_scene"] = level.world().activeSceneName() == "level 1-8";
}

/// Each crowd in a level of its own, timed over the same number of frames; the fastest of three rounds.
void levelCrowdLinearity(benchmark::State& state) {
    const int sizes[] = {0, 100, 800};
    double best[3] = {1e30, 1e30, 1e30};
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            PlayedLevel level("level 1-8");
            level.addCrowd(sizes[k]);
            for (int i = 0; i < kWarmUpFrames; ++i) level.frame();
            best[k] = std::min(best[k], frameMicros(level, 300));
        }
    }
    const double per100 = (best[1] - best[0]) / 100, per800 = (best[2] - best[0]) / 800;
    state.counters["frame_us_0"] = best[0];
    state.counters["frame_us_100"] = best[1];
    state.counters["frame_us_800"] = best[2];
    state.counters["per_pair_us_100"] = per100;
    state.counters["per_pair_us_800"] = per800;
    state.counters["per_pair_ratio"] = per800 / per100;
}

void levelIdle(benchmark::State& state, const std::string& scene) {
    PlayedLevel level(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) level.frame();
    for (auto _ : state) level.frame();
    state.counters["same_scene"] = level.world().activeSceneName() == scene;
}

/// Static boxes on a grid one unit apart in rows of 100, and a short ray straight down onto one of them.
void raycastAmong(benchmark::State& state) {
    World world;
    PhysicsSystem& physics = installPhysics(world);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& g = world.createObject("Crate");
        g.transform().setPosition({float(i % 100), 0, float(i / 100)});
        g.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    }
    physics.physicsStep(world, 0.02f);
    const Vec3 above{float((n / 2) % 100), 2, float((n / 2) / 100)};
    int hits = 0;
    for (auto _ : state) hits += Physics::raycast(above, Vec3::down(), 3);
    if (hits != int(state.iterations())) state.SkipWithError("the ray missed its crate");
    state.counters["colliders"] = physics.colliderCount();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_LevelCrowd", levelCrowd)
        ->Arg(0)
        ->Arg(100)
        ->Arg(200)
        ->Arg(400)
        ->Arg(800)
        ->Iterations(600)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_LevelCrowd/linearity", levelCrowdLinearity)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelIdle/level 1-7", [](benchmark::State& s) { levelIdle(s, "level 1-7"); })
        ->Iterations(600)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_LevelIdle/level 1-8", [](benchmark::State& s) { levelIdle(s, "level 1-8"); })
        ->Iterations(600)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RaycastAmong", raycastAmong)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    return true;
}();

}   // namespace
