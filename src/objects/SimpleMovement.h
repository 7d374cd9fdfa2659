// Moves an object straight from the on-screen joystick, in its own axes, at `ballspeed`, or at `rushspeed`
// while the rush button is held and stamina allows; its body keeps only the vertical part of its velocity,
// so only gravity acts on it besides.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace platform {
class Joystick;
class Rigidbody;
}   // namespace platform

namespace tollivex {

class Joybutton;
class StaminabarComponent;

class SimpleMovement : public platform::Behaviour {
public:
    float horizontal = 0;
    float vertical = 0;
    /// Added to the joystick's axes; nothing in the game sets them, so they keep the scene's values.
    float horizontal2 = 0;
    float vertical2 = 0;
    /// The speed in use this step.
    float speed = 0;
    platform::Handle<platform::Rigidbody> rgb;
    platform::Handle<StaminabarComponent> _staminabarComponent;
    bool isMoving = false;
    float ballspeed = 8;
    float rushspeed = 10;
    platform::Handle<platform::Joystick> joystick;
    /// The rush button.
    platform::Handle<Joybutton> joybutton;

    static void declareFields(platform::Fields<SimpleMovement>& f);

    void start() override;
    void fixedUpdate() override;
};

}   // namespace tollivex
