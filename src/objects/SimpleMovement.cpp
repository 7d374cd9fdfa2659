/*
 * Turns the stick's axes into a change of position once a physics step, writing the transform
 * rather than pushing the body. The handles taken in start are checked at each use, so an object
 * without a body or a stamina component still moves.
 */
#include "objects/SimpleMovement.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Joystick.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"

namespace tollivex {

using namespace platform;

void SimpleMovement::declareFields(Fields<SimpleMovement>& f) {
    f.field("horizontal", &SimpleMovement::horizontal)
        .field("vertical", &SimpleMovement::vertical)
        .field("horizontal2", &SimpleMovement::horizontal2)
        .field("vertical2", &SimpleMovement::vertical2)
        .field("speed", &SimpleMovement::speed)
        .field("isMoving", &SimpleMovement::isMoving)
        .field("ballspeed", &SimpleMovement::ballspeed)
        .field("rushspeed", &SimpleMovement::rushspeed)
        .field("joystick", &SimpleMovement::joystick)
        .field("joybutton", &SimpleMovement::joybutton);
}

void SimpleMovement::start() {
    rgb = getComponent<Rigidbody>();
    _staminabarComponent = getComponent<StaminabarComponent>();
}

void SimpleMovement::fixedUpdate() {
    const Joybutton* rush = joybutton.get();
    const StaminabarComponent* stamina = _staminabarComponent.get();
    // A missing button or stamina component counts as not rushing, which leaves ballspeed in use.
    const bool rushing = rush && rush->Pressed && stamina && !stamina->isTired && stamina->actived;
    speed = rushing ? rushspeed : ballspeed;
    // Without a joystick the two axes keep their last values, so values from the scene go on
    // steering.
    if (const Joystick* stick = joystick.get()) {
        horizontal = stick->horizontal();
        vertical = stick->vertical();
    }
    const float dt = Time::deltaTime();
    const Vec3 input{horizontal + horizontal2, 0, vertical + vertical2};
    // The input is not normalised, so the tilt scales the speed: 0.5 on one axis at speed 8 gives
    // 4 units a second.
    transform().setPosition(transform().position() + transform().transformDirection(input) * (dt * speed));
    // Sideways velocity left by collisions would add drift to the position just set.
    if (Rigidbody* body = rgb.get()) body->setVelocity({0, body->velocity().y, 0});
    isMoving = input.x != 0 || input.z != 0;
}

}   // namespace tollivex
