// A busy level's frame: 200 chasers after a running ball, 50 drones pursuing it and firing pairs of shots, and 100
// shuttling platforms, all made from the shipped templates, headless, game code and physics together.
//
//   BM_BusyLevelFrame   one frame of 1/60 s (the fixed steps it holds, every behaviour, the physics step and
//                       its reports, the sequences); counters: live shots and bodies at the end
//
// The ball runs a circle of 25 units at 5 units a second so the chase never settles; the drones' ranges are
// opened up so all fifty fire all the time. The arena is closed by a floor, walls and a roof named as the
// levels name theirs, so shots end as they do in play. A warm-up of 10 s fills the air with shots first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "objects/DroneScript.h"
#include "objects/SimpleAIComponent.h"
#include "objects/SimpleObjectMovement.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

/// Moves the ball round a circle by code: a target that never stands still.
struct BenchRunner : Component {
    float angle = 0;
    void fixedUpdate() override {
        angle += 5.0f / 25.0f * Time::deltaTime();
        transform().setPosition({25 * std::cos(angle), 0.5f, 25 * std::sin(angle)});
    }
};

GameObject& place(World& w, const char* prefab, Vec3 at) {
    GameObject* t = w.findTemplate(prefab);
    if (!t) {
        std::fprintf(stderr, "bench: no template %s\n", prefab);
        std::abort();
    }
    GameObject& o = w.copyUnborn(*t);
    o.transform().setLocalPosition(at);
    return o;
}

void buildArena(World& w) {
    auto slab = [&](const char* name, Vec3 at, Vec3 size) {
        GameObject& o = w.createUnborn(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
    };
    slab("Floor", {0, -0.5f, 0}, {160, 1, 160});
    slab("Roof", {0, 40, 0}, {160, 1, 160});
    slab("Wall North", {0, 20, 80}, {160, 40, 1});
    slab("Wall South", {0, 20, -80}, {160, 40, 1});
    slab("Wall East", {80, 20, 0}, {1, 40, 160});
    slab("Wall West", {-80, 20, 0}, {1, 40, 160});

    GameObject& ball = w.createUnborn("Player");
    ball.tag = "Player";
    auto& body = ball.addComponent<Rigidbody>();
    body.isKinematic = true;
    ball.addComponent<SphereCollider>();
    ball.addComponent<tollivex::CircleHealthbar>();
    ball.addComponent<BenchRunner>();

    for (int i = 0; i < 200; ++i) {   // a 20 x 10 grid over the arena
        GameObject& c = place(w, "chaser", {-57 + (i % 20) * 6.0f, 0.6f, -45 + (i / 20) * 10.0f});
        c.getComponent<tollivex::SimpleAIComponent>()->viewDistance = 0;   // always sees the ball
    }
    for (int i = 0; i < 50; ++i) {   // a ring round the ball's circle
        float a = i * 2 * kPi / 50;
        GameObject& d = place(w, "drone", {40 * std::cos(a), 4, 40 * std::sin(a)});
        auto* drone = d.getComponent<tollivex::DroneScript>();
        drone->ViewDistance = drone->attackDistance = 500;
    }
    for (int i = 0; i < 100; ++i) {   // platforms shuttling 6 units, high over the chase
        Vec3 at{-55 + (i % 10) * 12.0f, 8 + (i % 3), -55 + (i / 10) * 12.0f};
        GameObject& p = place(w, "movingPlatform", at);
        p.getComponent<tollivex::SimpleObjectMovement>()->lastLocation =
            at + Vec3{i % 2 ? 6.0f : 0, 0, i % 2 ? 0 : 6.0f};
    }
}

int countNamed(World& w, const char* name, float belowY = 1e9f) {
    int n = 0;
    w.forEachObject([&](GameObject& g) { n += g.name == name && g.transform().position().y < belowY; });
    return n;
}

void BM_BusyLevelFrame(benchmark::State& state) {
    ComponentRegistry::instance().add<BenchRunner>("BenchRunner");
    char folder[] = "/tmp/tollivex-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    {
        tollivex::GameOptions options;
        options.dataDir = folder;
        tollivex::Game game(options);
        World& w = game.world();
        w.registerScene("bench arena", buildArena);
        if (!w.loadSceneNow("bench arena")) std::abort();
        for (int i = 0; i < 600; ++i) game.frame(kFrame);   // 10 s: the chase is on, the air full of shots
        for (auto _ : state) game.frame(kFrame);
        state.counters["shots"] = countNamed(w, "laserammo(Clone)");
        // A shot under the floor went through it: the floor must end every shot that reaches it.
        state.counters["sunk"] = countNamed(w, "laserammo(Clone)", -1.0f);
        state.counters["bodies"] = Physics::system()->bodyCount();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}   // namespace
