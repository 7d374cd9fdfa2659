// The drone: a hovering enemy that always faces the ball, is pulled towards it while the ball is in view but
// more than 4 units away, and fires a pair of laser shots at it at a fixed rate while the ball is in range.
//
// It stops (no turn, no move, no firing, no shot timer) while it has no target or its target's health bar
// says dead. The shots are copies of `ammo`, moved by their own AmmoMovement; what a shot does to the ball is
// the contact rules' matter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class Rigidbody;
}   // namespace platform

namespace tollivex {

class DroneScript : public platform::Behaviour {
public:
    /// Where the two shots of a pair leave, in the drone's own coordinates.
    static constexpr platform::Vec3 kLeftGun{1.264749f, -0.45925f, 1.64f};
    static constexpr platform::Vec3 kRightGun{-1.235251f, -0.45925f, 1.64f};
    static constexpr float kHoldOff = 4;   // the drone is not pulled closer than this

    bool isMove = true;
    bool canShot = true;
    /// Fires only while the ball is closer than this.
    float attackDistance = 10;
    /// Is pulled only while the ball is closer than this.
    float ViewDistance = 20;
    /// The ball; found by name ("Player") when the scene leaves it empty.
    platform::Handle<platform::GameObject> moveTarget;
    /// Template of one shot (tagged "laserammo", with AmmoMovement).
    platform::Handle<platform::GameObject> ammo;
    float ammoSpeed = 10;
    /// Strength of the pull: force moveSpeed × 20 × (ball − drone).
    float moveSpeed = 5;
    /// Seconds: a pair follows the last one only once the timer has passed this.
    float shotinterval = 1;
    float timeCounter = 0;
    platform::RoutineHandle targetCoroutine;
    platform::Handle<platform::Rigidbody> rgb;
    platform::Handle<platform::AudioSource> audioo;

    static void declareFields(platform::Fields<DroneScript>& f);

    void start() override;
    void fixedUpdate() override;

private:
    void fire(platform::Vec3 localOffset, const platform::GameObject& target);
};

}   // namespace tollivex
