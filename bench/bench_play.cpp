// Frame cost of the whole game, headless: real levels from content/, with crowds added by code, and one ray
// in a world of many colliders. Run pinned to one core (`taskset -c 2 build/tollivex-bench
// --benchmark_filter=Level`) so that the figures of two builds compare.
//
//   BM_LevelCrowd/N          level 1-8, the ball at rest, N slimes circling by code and N copper coins
//   BM_LevelCrowd/linearity  the same at 0, 100 and 800 in one run: the "per_pair_ratio" counter is the
//                            cost of a spawned pair at 800 over its cost at 100 (linear: about 1), the
//                            median of seven rounds (ratio_min and ratio_max: their spread); each crowd's
//                            frame cost is the median of nine blocks of 40 frames
//   BM_LevelIdle/level 1-7   level 1-7 with no input: its flame vents cast a ray for every live flame
//   BM_RaycastAmong/N        one ray among N static colliders
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <ctime>
#include <unistd.h>
#include <vector>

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

/// Microseconds of this thread's processor time a frame: on a shared machine another process taking the core
/// does not count, as it would in wall time.
double frameMicros(PlayedLevel& level, int frames) {
    auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
    };
    const double t0 = now();
    for (int i = 0; i < frames; ++i) level.frame();
    return (now() - t0) / frames;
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// The frame cost of one crowd: the median of blocks of frames, so that a block another process took the core
/// in does not count.
double steadyFrameMicros(PlayedLevel& level) {
    std::vector<double> blocks;
    for (int b = 0; b < 9; ++b) blocks.push_back(frameMicros(level, 40));
    return median(blocks);
}

/// Each crowd in a level of its own, one after the other, in rounds: the ratio of each round, and the median of
/// the rounds' ratios and frame costs.
void levelCrowdLinearity(benchmark::State& state) {
    const int sizes[] = {0, 100, 800};
    std::vector<double> frames[3], ratios, per100s, per800s;
    for (auto _ : state) {
        double us[3];
        for (int k = 0; k < 3; ++k) {
            PlayedLevel level("level 1-8");
            level.addCrowd(sizes[k]);
            for (int i = 0; i < kWarmUpFrames; ++i) level.frame();
            us[k] = steadyFrameMicros(level);
            frames[k].push_back(us[k]);
        }
        const double per100 = (us[1] - us[0]) / 100, per800 = (us[2] - us[0]) / 800;
        per100s.push_back(per100);
        per800s.push_back(per800);
        ratios.push_back(per800 / per100);
    }
    state.counters["frame_us_0"] = median(frames[0]);
    state.counters["frame_us_100"] = median(frames[1]);
    state.counters["frame_us_800"] = median(frames[2]);
    state.counters["per_pair_us_100"] = median(per100s);
    state.counters["per_pair_us_800"] = median(per800s);
    state.counters["per_pair_ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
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
        ->Iterations(7)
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
