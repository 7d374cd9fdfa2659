#include "events/BonusLevelScript.h"

#include "events/EventSpawning.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
// The field the shower falls on: whole-number x and z in these ranges (both ends included), from this height.
constexpr int kFieldXLowest = -66, kFieldXHighest = 65;
constexpr int kFieldZLowest = -19, kFieldZHighest = 118;
// The two hourglasses of the start fall nearer the middle.
constexpr int kStartXLowest = -22, kStartXHighest = 21;
constexpr int kStartZLowest = 30, kStartZHighest = 69;
constexpr float kDropHeight = 14;
constexpr float kRainWait = 2;

// x is drawn before z, so a replay's seed drops everything at the same places. The shower's square is not
// square (its x and z ranges differ), so the arena placement of the other events does not fit it.
void dropAt(World& world, const Handle<GameObject>& original, int xLowest, int xHighest, int zLowest, int zHighest,
            bool flat) {
    const GameObject* tmpl = original.get();
    if (!tmpl) {
        Log::warning("BonusLevelScript: a template to drop is missing from the scene");
        return;
    }
    int x = eventspawn::drawWhole(xLowest, xHighest);
    int z = eventspawn::drawWhole(zLowest, zHighest);
    Quat rotation = flat ? Quat::euler(90, 0, 0) : Quat::identity();   // coins lie flat
    world.instantiate(*tmpl, {static_cast<float>(x), kDropHeight, static_cast<float>(z)}, rotation);
}
}   // namespace

void BonusLevelScript::declareFields(Fields<BonusLevelScript>& f) {
    using B = BonusLevelScript;
    f.field("bronzeCoin", &B::bronzeCoin).field("silverCoin", &B::silverCoin).field("goldCoin", &B::goldCoin);
    f.field("hourGlass", &B::hourGlass).field("coinRate", &B::coinRate).field("spawnRate", &B::spawnRate);
}

BonusLevelScript::RainStep BonusLevelScript::rainStep(int n) {
    RainStep s;
    s.bronze = 1 + (n > 15) + (n > 30);
    s.silver = n > 45 ? 1 : 0;
    s.gold = (n > 60) + (n > 120) + (n > 300 ? 6 : 0);
    return s;
}

void BonusLevelScript::start() {
    coinRoutine = startRoutine(coinRain());
    hourglassRoutine = startRoutine(hourglassDrops());
    for (int i = 0; i < 2; ++i) {
        dropAt(world(), hourGlass, kStartXLowest, kStartXHighest, kStartZLowest, kStartZHighest, false);
    }
    dropCoins(bronzeCoin, 5);
    dropCoins(silverCoin, 3);
    dropCoins(goldCoin, 2);
}

void BonusLevelScript::dropCoins(const Handle<GameObject>& coin, int count) {
    for (int i = 0; i < count; ++i) {
        dropAt(world(), coin, kFieldXLowest, kFieldXHighest, kFieldZLowest, kFieldZHighest, true);
    }
}

Routine BonusLevelScript::coinRain() {
    co_await wait(kRainWait);
    while (true) {
        RainStep s = rainStep(coinRate);
        // Bronze first, then silver, then gold: the order the draws are made in.
        dropCoins(bronzeCoin, s.bronze);
        dropCoins(silverCoin, s.silver);
        dropCoins(goldCoin, s.gold);
        coinRate += 1;
        co_await wait(kRainWait);
    }
}

Routine BonusLevelScript::hourglassDrops() {
    // The waits are 4, 5, 6, ... seconds: each hourglass one second later than the wait before it.
    while (true) {
        co_await wait(static_cast<float>(spawnRate));
        dropAt(world(), hourGlass, kFieldXLowest, kFieldXHighest, kFieldZLowest, kFieldZHighest, false);
        spawnRate += 1;
    }
}

}   // namespace tollivex
