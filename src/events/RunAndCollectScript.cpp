/*
 * Runs the event from two routines and a per-frame display. The coin routine makes one draw a step
 * and lets it decide both the coins and the diamond, while luckReduction and spawnRate carry over
 * from step to step and change what later steps give and when. The hourglass routine runs beside
 * it on its own wait, and the display only reads positions.
 */
#include "events/RunAndCollectScript.h"

#include <cstdio>

#include "events/EventSpawning.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr eventspawn::ArenaSquare kPickupSquare{-59, 58, 0.6f};
constexpr eventspawn::ArenaSquare kHourglassSquare{-45, 44, 1.25f};
constexpr float kLuckCap = 200;
// Above the highest draw, 999, so as a threshold it is out of reach.
constexpr int kDiamondGiven = 1001;
constexpr float kFastest = 0.5f;
constexpr float kSpeedUpStep = 0.0015f;
}   // namespace

void RunAndCollectScript::declareFields(Fields<RunAndCollectScript>& f) {
    using R = RunAndCollectScript;
    f.field("bronzeCoin", &R::bronzeCoin).field("silverCoin", &R::silverCoin).field("goldCoin", &R::goldCoin);
    f.field("apple", &R::apple).field("pear", &R::pear).field("enemyObject", &R::enemyObject);
    f.field("playerObject", &R::playerObject).field("diamond", &R::diamond);
    f.field("hourglassObject", &R::hourglassObject).field("spawnRate", &R::spawnRate);
    f.field("hourglassSpawnRate", &R::hourglassSpawnRate).field("distanceTxt", &R::distanceTxt);
    f.field("distance", &R::distance).field("luckReduction", &R::luckReduction).field("maxluck", &R::maxluck);
}

void RunAndCollectScript::start() {
    coinCoroutine = startRoutine(spawnCoins());
    hourglassCoroutine = startRoutine(
        eventspawn::hourglassSchedule(world(), hourglassObject, hourglassSpawnRate, {5, 1}, kHourglassSquare));
}

Routine RunAndCollectScript::spawnCoins() {
    using eventspawn::Lie;
    while (true) {
        const int a = eventspawn::drawWhole(0, 999);
        // Two coins of the drawn quality, then its fruit: silver brings an apple, gold a pear.
        const Handle<GameObject>* coin = &bronzeCoin;
        // Stays null for bronze, so that step places two coins and nothing else.
        const Handle<GameObject>* fruit = nullptr;
        switch (eventspawn::coinQualityFor(a, luckReduction)) {
            case eventspawn::CoinQuality::Bronze:
                break;
            case eventspawn::CoinQuality::Silver:
                coin = &silverCoin;
                fruit = &apple;
                break;
            case eventspawn::CoinQuality::Gold:
                coin = &goldCoin;
                fruit = &pear;
                break;
        }
        eventspawn::placeOnArena(world(), *coin, kPickupSquare, Lie::Flat);
        eventspawn::placeOnArena(world(), *coin, kPickupSquare, Lie::Flat);
        if (fruit) eventspawn::placeOnArena(world(), *fruit, kPickupSquare, Lie::Upright);
        eventspawn::diamondChance(a, maxluck, kDiamondGiven, diamond);
        eventspawn::raiseLuck(luckReduction, kLuckCap);
        // Tested before the cut, so the last one can land just under the limit: 0.501 becomes
        // 0.4995 and then stays. From 2 s that takes about 1000 steps, and a scene value of 0.5 or
        // less never changes.
        if (spawnRate > kFastest) spawnRate -= kSpeedUpStep;
        co_await wait(spawnRate);
    }
}

void RunAndCollectScript::update() {
    GameObject* ball = playerObject.get();
    GameObject* slime = enemyObject.get();
    // Both objects must exist for a new measurement; otherwise the text below is written again
    // from the old distance.
    if (ball && slime) distance = Vec3::distance(ball->transform().position(), slime->transform().position());
    if (Text* t = distanceTxt.get()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", distance);
        t->text = shown;
    }
}

}   // namespace tollivex
