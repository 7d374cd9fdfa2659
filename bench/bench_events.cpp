// The events played for 10 minutes of game time on their own arenas, the shipped scenes with their
// controllers, monsters and contact rules, while the ball, kept alive, runs wide circles round the arena.
//
//   BM_EventSoak/1..3   "level 0-1" Run and Collect, "level 0-2" Survival, "level 0-3" Monster Hunt; one pass of
//                       36000 frames of 1/60 s. Counters: frame cost over the first and the last 10 s (ms),
//                       the chasers (objects tagged "enemy" or "eventboss"), the pickups left lying and all
//                       objects (their parts too) alive at the end,
//                       the resident memory after the first and the last 10 s (MB, of this process) and the
//                       peak (of the whole process so far).
//
// The ball takes what its circle runs through, is hit by what catches it and stomps what it lands on, as in
// play; only its health is topped up every frame, so the spawners never stop: every spawner runs for as long
// as a player survives. Survival never removes an enemy ball, so its count at the end is the design's worst.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "data/SettingsKeys.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 36000;    // 10 minutes
constexpr int kWindow = 600;      // 10 s measured at each end
constexpr float kCircle = 30;     // the ball's circle round the arena's middle, m
constexpr float kBallSpeed = 5;   // m/s, a new ball's top speed

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024));
}

// The ball's lap: placed each frame on the circle, moving along it at a ball's speed, full health. The ball
// is looked up once (a search by name walks every object, and would be counted in the frame).
void steerBall(World& w, Handle<GameObject>& player, float t) {
    if (!player) player = w.find("Player");
    GameObject* ball = player.get();
    if (!ball) return;
    const float a = t * kBallSpeed / kCircle;
    ball->transform().setPosition({kCircle * std::cos(a), 0.5f, kCircle * std::sin(a)});
    if (auto* body = ball->getComponent<Rigidbody>()) {
        body->setVelocity({-kBallSpeed * std::sin(a), 0, kBallSpeed * std::cos(a)});
    }
    if (auto* health = ball->getComponent<tollivex::CircleHealthbar>()) health->RestoreHealth(1e6f);
}

double framesMs(tollivex::Game& game, Handle<GameObject>& player, int n, float& t) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        steerBall(game.world(), player, t);
        game.frame(kFrame);
        t += kFrame;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_EventSoak(benchmark::State& state) {
    const std::string scene = "level 0-" + std::to_string(state.range(0));
    char folder[] = "/tmp/tollivex-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    for (auto _ : state) {
        tollivex::GameOptions options;
        options.dataDir = folder;
        options.firstScene = scene;
        tollivex::Game game(options);
        if (!game.boot()) std::abort();
        tollivex::settings::showTutorial.set(0);   // no welcome dialog slowing the first seconds
        World& w = game.world();
        if (!w.loadSceneNow(scene)) std::abort();
        float t = 0;
        Handle<GameObject> player;
        state.counters["start_ms"] = framesMs(game, player, kWindow, t);
        state.counters["start_rss_mb"] = residentMb();
        framesMs(game, player, kFrames - 2 * kWindow, t);
        state.counters["end_ms"] = framesMs(game, player, kWindow, t);
        state.counters["end_rss_mb"] = residentMb();
        int objects = 0;
        w.forEachObject([&](GameObject&) { ++objects; });
        state.counters["objects"] = objects;
        int pickups = 0;   // what the rain left lying: every pickup the ball takes is destroyed
        for (const char* tag : {"coppercoin", "silvercoin", "goldcoin", "apple", "pear", "hourglass"}) {
            pickups += static_cast<int>(w.findGameObjectsWithTag(tag).size());
        }
        state.counters["pickups"] = pickups;
        state.counters["chasers"] = static_cast<double>(w.findGameObjectsWithTag("enemy").size() +
                                                        w.findGameObjectsWithTag("eventboss").size());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventSoak)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kSecond);

}   // namespace
