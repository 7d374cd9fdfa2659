/*
 * Turns random draws into template copies on an arena square, coin grades and a revealed diamond,
 * and stops and restarts the enemies on a list. The luck shift, the diamond limit and the enemy
 * list come in by reference, so the caller's own values change. The timed freeze keeps its list
 * reference across a wait, so that list must outlive the sequence.
 */
#include "events/EventSpawning.h"

#include "objects/SimpleAIComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace tollivex::eventspawn {

namespace {
constexpr float kBronzeBelow = 600;
constexpr float kSilverBelow = 900;
constexpr float kLuckStep = 0.6f;

// Null stands both for a destroyed enemy and for an object without a mover, so callers need one
// test.
SimpleAIComponent* moverOf(const platform::Handle<platform::GameObject>& enemy) {
    platform::GameObject* g = enemy.get();
    return g ? g->getComponent<SimpleAIComponent>() : nullptr;
}
}   // namespace

// `highest` must lie below the largest int, or the + 1 overflows.
int drawWhole(int lowest, int highest) { return platform::Random::range(lowest, highest + 1); }

platform::GameObject* placeOnArena(platform::World& world, const platform::Handle<platform::GameObject>& original,
                                   ArenaSquare square, Lie lie) {
    const platform::GameObject* tmpl = original.get();
    if (!tmpl) {
        platform::Log::warning("event spawn: the template to place is missing from the scene");
        return nullptr;
    }
    int x = drawWhole(square.lowest, square.highest);
    int z = drawWhole(square.lowest, square.highest);
    platform::Quat rotation = lie == Lie::Flat ? platform::Quat::euler(90, 0, 0) : platform::Quat::identity();
    return &world.instantiate(*tmpl, {static_cast<float>(x), square.y, static_cast<float>(z)}, rotation);
}

// With a luck shift of 100 the limits are 500 and 800: a draw of 499 is bronze, 500 silver, 800
// gold.
CoinQuality coinQualityFor(int a, float luckReduction) {
    float draw = static_cast<float>(a);
    if (draw < kBronzeBelow - luckReduction) return CoinQuality::Bronze;
    if (draw < kSilverBelow - luckReduction) return CoinQuality::Silver;
    return CoinQuality::Gold;
}

void raiseLuck(float& luckReduction, float cap) {
    if (luckReduction < cap) luckReduction += kLuckStep;
}

bool diamondChance(int a, int& maxluck, int givenMaxluck, const platform::Handle<platform::GameObject>& diamond) {
    if (a <= maxluck) return false;
    if (platform::GameObject* d = diamond.get()) d->setActive(true);
    maxluck = givenMaxluck;
    return true;
}

platform::Routine timedFreeze(EnemyList& enemies, FreezeRule rule) {
    // The first entry with a mover sets the speed for the whole list: enemies moving at 3 and 5
    // both come back at 3.
    SimpleAIComponent* first = nullptr;
    for (const auto& e : enemies) {
        if ((first = moverOf(e))) break;
    }
    if (!first) co_return;
    const float v = first->speed;
    // With the restart rule on and v at 0.1, under the default limit of 0.2, the stopping loop is
    // skipped and the movers get 4 after the wait.
    const bool alreadyFrozen = rule.restartWhenFrozen && v < rule.frozenBelow;
    if (!alreadyFrozen) {
        for (const auto& e : enemies) {
            if (SimpleAIComponent* m = moverOf(e)) m->speed = 0;
        }
    }
    co_await platform::wait(rule.seconds);
    const float restored = alreadyFrozen ? rule.restartSpeed : v;
    for (const auto& e : enemies) {   // the list as it is now: spawns of the wait get the speed too
        if (SimpleAIComponent* m = moverOf(e)) m->speed = restored;
    }
}

void freezePermanently(EnemyList& enemies, platform::Component& controller) {
    for (const auto& e : enemies) {
        if (SimpleAIComponent* m = moverOf(e)) {
            m->speed = 0;
            m->speedRate = 0;
        }
    }
    controller.stopAllRoutines();
}

}   // namespace tollivex::eventspawn
