// The events' spawners left running for 10 minutes of game time: each controller fills an open arena with
// the shipped coin, fruit, hourglass and chaser templates while a ball, kept alive, runs circles.
//
//   BM_EventSoak/0..2   Run and Collect, Survival, Monster Hunt; one pass of 36000 frames of 1/60 s.
//                       Counters: frame cost over the first and the last 10 s (ms), objects alive at the end,
//                       peak resident memory (MB, of the whole process so far).
//
// No contact rules run on the ball, so nothing is ever taken: this is the worst case of pickups and chasers
// piling up, and it shows what the spawners alone cost.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "events/MonsterHuntScript.h"
#include "events/RunAndCollectScript.h"
#include "events/SurvivalGameScript.h"
#include "objects/SimpleAIComponent.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 36000;   // 10 minutes
constexpr int kWindow = 600;     // 10 s measured at each end

struct SoakRunner : Component {
    float angle = 0;
    void fixedUpdate() override {
        angle += 5.0f / 25.0f * Time::deltaTime();
        transform().setPosition({25 * std::cos(angle), 0.5f, 25 * std::sin(angle)});
    }
};

int g_event = 0;

Handle<GameObject> tmpl(World& w, const char* name) {
    GameObject* t = w.findTemplate(name);
    if (!t) {
        std::fprintf(stderr, "bench: no template %s\n", name);
        std::abort();
    }
    return t;
}

void buildArena(World& w) {
    GameObject& floor = w.createUnborn("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {160, 1, 160};
    GameObject& ball = w.createUnborn("Player");
    ball.tag = "Player";
    ball.addComponent<Rigidbody>().isKinematic = true;
    ball.addComponent<SphereCollider>();
    ball.addComponent<SoakRunner>();
    GameObject& diamond = w.createUnborn("Diamond");
    diamond.setActive(false);
    GameObject& controller = w.createUnborn("GameController");
    controller.tag = "GameController";
    if (g_event == 0) {
        GameObject& slime = w.createUnborn("Slime");
        slime.tag = "eventboss";
        slime.addComponent<tollivex::SimpleAIComponent>().AItarget = &ball;
        auto& c = controller.addComponent<tollivex::RunAndCollectScript>();
        c.bronzeCoin = tmpl(w, "coppercoin");
        c.silverCoin = tmpl(w, "silvercoin");
        c.goldCoin = tmpl(w, "goldcoin");
        c.apple = tmpl(w, "apple");
        c.pear = tmpl(w, "pear");
        c.hourglassObject = tmpl(w, "hourglass");
        c.enemyObject = &slime;
        c.playerObject = &ball;
        c.diamond = &diamond;
        c.spawnRate = 1.5f;
    } else if (g_event == 1) {
        auto& c = controller.addComponent<tollivex::SurvivalGameScript>();
        c.enemyObject = tmpl(w, "chaser");
        c.hourglassObject = tmpl(w, "hourglass");
        c.playerObject = &ball;
        c.diamond = &diamond;
    } else {
        auto& c = controller.addComponent<tollivex::MonsterHuntScript>();
        c.bronzeCoin = tmpl(w, "coppercoin");
        c.silverCoin = tmpl(w, "silvercoin");
        c.goldCoin = tmpl(w, "goldcoin");
        c.easyEnemy = c.normalEnemy = c.hardEnemy = c.invincibleEnemy = tmpl(w, "chaser");
        c.hourglassObject = tmpl(w, "hourglass");
        c.playerObject = &ball;
        c.diamond = &diamond;
        c.coinSpawnRate = 1;
        c.enemySpawnRate = 3;
    }
}

double framesMs(tollivex::Game& game, int n) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) game.frame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_EventSoak(benchmark::State& state) {
    ComponentRegistry::instance().add<SoakRunner>("SoakRunner");
    g_event = static_cast<int>(state.range(0));
    char folder[] = "/tmp/tollivex-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    for (auto _ : state) {
        tollivex::GameOptions options;
        options.dataDir = folder;
        tollivex::Game game(options);
        World& w = game.world();
        w.registerScene("soak arena", buildArena);
        if (!w.loadSceneNow("soak arena")) std::abort();
        state.counters["start_ms"] = framesMs(game, kWindow);
        framesMs(game, kFrames - 2 * kWindow);
        state.counters["end_ms"] = framesMs(game, kWindow);
        int objects = 0;
        w.forEachObject([&](GameObject&) { ++objects; });
        state.counters["objects"] = objects;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventSoak)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}   // namespace
