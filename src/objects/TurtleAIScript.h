// The turtles' chaser: SimpleAIComponent's pursuit with an attack flag ("isAttack" on the turtle's animator),
// closer stop distances, and, for the turtle boss (the object named "TurtleBoss"), a health bar that laser
// shots wear down.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
}

namespace tollivex {

class TurtleAIScript : public platform::Behaviour {
public:
    /// Hidden until the boss dies, then shown.
    platform::Handle<platform::GameObject> bonusReward;
    /// The boss's health display, hidden when it dies.
    platform::Handle<platform::GameObject> lifebar;
    /// Template of the hit effect, made where a shot struck.
    platform::Handle<platform::GameObject> redstar;
    platform::Handle<platform::GameObject> AItarget;
    float vertical = 0;
    float speed = 3;
    float speedRate = 0.5f;
    /// 0: always sees its target; above 0: chases only within it; below 0: never moves.
    float viewDistance = 0;
    bool isEvent = false;
    float distance = 0;
    platform::RoutineHandle speedCoroutine;
    platform::RoutineHandle targetCoroutine;
    /// The animator on the turtle's own object, taken at start; without one the flag goes nowhere.
    platform::Handle<platform::Animator> turtleAnimator;

    static constexpr float kShotDamage = 1.5f;

    static void declareFields(platform::Fields<TurtleAIScript>& f);

    void start() override;
    void fixedUpdate() override;
    /// A laser shot entering the boss: the shot goes, a red star shows, the boss loses kShotDamage and
    /// dies at 0. Other turtles, and the boss for anything else, ignore what enters.
    void onTriggerEnter(platform::Collider& other) override;

private:
    void setAttack(bool attacking);
};

}   // namespace tollivex
