// What the event controllers share to fill their arenas: the whole-number draw, random placement on the
// arena square, the coin-quality draw and its luck shift, the one-diamond chance, the hourglass schedule, and
// the timed and permanent freezes of the enemies they spawned.
//
// Each controller keeps its own numbers (ranges, caps, intervals, freeze times) and calls these in its own
// order of steps; nothing here holds state of its own. Every draw goes through the game's one seeded random
// source, so a replay spawns the same things at the same places.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class World;
}

namespace tollivex::eventspawn {

/// A whole number from `lowest` to `highest`, both included (the random source's bound is exclusive).
int drawWhole(int lowest, int highest);

/// The square an event places things on: x and z each a whole number in [lowest, highest], at height y.
struct ArenaSquare {
    int lowest;
    int highest;
    float y;
};

/// Coins lie flat (90 degrees about x); hourglasses, enemies and fruits stand as their template does.
enum class Lie { Upright, Flat };

/// Creates a copy of `original` at a random place of `square` (x drawn before z). Nothing is drawn and
/// nullptr comes back when the template is missing (logged).
platform::GameObject* placeOnArena(platform::World& world, const platform::Handle<platform::GameObject>& original,
                                   ArenaSquare square, Lie lie = Lie::Upright);

enum class CoinQuality { Bronze, Silver, Gold };

/// The quality of a coin draw `a` in [0, 999]: below 600 − luck bronze, below 900 − luck silver, else gold.
/// A tie goes to the higher quality.
CoinQuality coinQualityFor(int a, float luckReduction);

/// Shifts later draws towards silver and gold: +0.6 while `luckReduction` is below `cap`, so it stops at the
/// first value at or above the cap.
void raiseLuck(float& luckReduction, float cap);

/// The diamond chance: when `a` > `maxluck` the hidden diamond is shown and `maxluck` becomes `givenMaxluck`
/// (above every draw), so an event gives at most one diamond. Returns whether it passed. A missing diamond
/// object still uses up the chance.
bool diamondChance(int a, int& maxluck, int givenMaxluck, const platform::Handle<platform::GameObject>& diamond);

/// The hourglass schedule's waits: the current interval, then interval += step and step += growth.
struct HourglassSteps {
    int step;
    int growth;
};

/// Waits `interval`, places one hourglass on `square`, lengthens the interval, forever. `interval` is the
/// controller's own field (float or whole seconds), so it shows the next wait; the sequence runs inside the
/// controller that owns it and ends with it.
template <class Interval>
platform::Routine hourglassSchedule(platform::World& world, platform::Handle<platform::GameObject> hourglass,
                                    Interval& interval, HourglassSteps steps, ArenaSquare square) {
    while (true) {
        co_await platform::wait(static_cast<float>(interval));
        placeOnArena(world, hourglass, square);
        interval += static_cast<Interval>(steps.step);
        steps.step += steps.growth;
    }
}

/// The enemies a controller spawned and freezes; entries of destroyed enemies read as gone and are skipped.
using EnemyList = std::vector<platform::Handle<platform::GameObject>>;

/// What a timed freeze does when its first enemy is already (nearly) stopped. Monster Hunt has no rule:
/// the recorded speed is then 0 and stays. Survival starts everyone at `restartSpeed` when the freeze ends.
struct FreezeRule {
    float seconds;
    bool restartWhenFrozen = false;
    float frozenBelow = 0.2f;
    float restartSpeed = 4;
};

/// The timed freeze: records the first listed enemy's speed v, stops every listed enemy, waits, then gives v
/// to every enemy listed at that moment (those spawned during the wait too). Nothing when the list is empty.
/// `enemies` is the controller's field, read again after the wait.
platform::Routine timedFreeze(EnemyList& enemies, FreezeRule rule);

/// The permanent freeze at the success portal: speed and speed-up rate 0 on every listed enemy, then every
/// sequence of `controller` stops (spawning, the schedule and any running freeze, which so never restores).
void freezePermanently(EnemyList& enemies, platform::Component& controller);

}   // namespace tollivex::eventspawn
