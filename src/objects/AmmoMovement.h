// A drone's laser shot: flies straight along its own up axis, stretches slowly, and goes when it enters a
// level wall, floor, roof or collider (an object whose name begins "Wall", "Floor", "Roof" or "Collider").
//
// Every object it enters is named in the debug log first. Whatever else it meets (the ball, an enemy) does not
// remove it here: the contact rules do that for the ball.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class AmmoMovement : public platform::Behaviour {
public:
    static constexpr float kStretchPerSecond = 0.0016f;   // growth of its own y scale

    /// Units per second, given by the drone that fires it.
    float ammoSpeed = 0;

    static void declareFields(platform::Fields<AmmoMovement>& f);

    void fixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}   // namespace tollivex
