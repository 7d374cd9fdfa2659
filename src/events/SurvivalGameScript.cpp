/*
 * Sends enemies from one endless routine while a second one places hourglasses. Each turn of the
 * enemy routine places, aims and lists an enemy, then raises the count, shortens the wait and
 * tries for the diamond. The two freeze methods work on the list it fills, so an enemy has to be
 * listed there to be stopped.
 */
#include "events/SurvivalGameScript.h"

#include <string>

#include "objects/SimpleAIComponent.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr eventspawn::ArenaSquare kEnemySquare{-60, 59, 0.05f};
constexpr eventspawn::ArenaSquare kHourglassSquare{-45, 44, 1.25f};
constexpr int kDiamondGiven = 1001;
constexpr float kFastestAbove = 0.8f;   // the wait shrinks while at or above this...
constexpr float kSpeedUpStep = 0.05f;   // ...by this, so it settles at 0.75 s
constexpr eventspawn::FreezeRule kFreeze{5, true, 0.2f, 4};
}   // namespace

void SurvivalGameScript::declareFields(Fields<SurvivalGameScript>& f) {
    using S = SurvivalGameScript;
    f.field("enemyObject", &S::enemyObject).field("playerObject", &S::playerObject);
    f.field("spawnRate", &S::spawnRate).field("enemtCountTxt", &S::enemtCountTxt);
    f.field("enemyCount", &S::enemyCount).field("maxluck", &S::maxluck);
    f.field("hourglassSpawnRate", &S::hourglassSpawnRate).field("diamond", &S::diamond);
    f.field("hourglassObject", &S::hourglassObject);
}

void SurvivalGameScript::start() {
    enemyCoroutine = startRoutine(spawnEnemies());
    hourglassCoroutine = startRoutine(
        eventspawn::hourglassSchedule(world(), hourglassObject, hourglassSpawnRate, {1, 1}, kHourglassSquare));
}

Routine SurvivalGameScript::spawnEnemies() {
    // The wait comes before the first enemy too, so the arena starts empty: with 4 s, the first
    // comes at 4 s and the second 3.95 s later.
    co_await wait(spawnRate);
    while (true) {
        const int a = eventspawn::drawWhole(0, 999);   // drawn before the place, for the diamond
        if (GameObject* enemy = eventspawn::placeOnArena(world(), enemyObject, kEnemySquare)) {
            // Without a mover or a ball to chase, the enemy keeps the target it was made with and
            // is still listed.
            if (auto* mover = enemy->getComponent<SimpleAIComponent>(); mover && playerObject) {
                mover->AItarget = playerObject;
            }
            enemyBalls.emplace_back(enemy);
        }
        // Counts turns of the loop, so it rises even when nothing could be placed.
        enemyCount += 1;
        if (Text* t = enemtCountTxt.get()) t->text = std::to_string(enemyCount);
        if (spawnRate >= kFastestAbove) spawnRate -= kSpeedUpStep;
        eventspawn::diamondChance(a, maxluck, kDiamondGiven, diamond);
        co_await wait(spawnRate);
    }
}

void SurvivalGameScript::freezeThem() { freezeCoroutine = startRoutine(eventspawn::timedFreeze(enemyBalls, kFreeze)); }

void SurvivalGameScript::freezeThemPermanently() { eventspawn::freezePermanently(enemyBalls, *this); }

}   // namespace tollivex
