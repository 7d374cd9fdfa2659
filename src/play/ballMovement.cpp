#include "play/ballMovement.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Joystick.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"

using namespace platform;

namespace tollivex {

void ballMovement::declareFields(Fields<ballMovement>& f) {
    f.field("moveSpeed", &ballMovement::moveSpeed).field("rushSpeed", &ballMovement::rushSpeed);
    f.field("ballSpeed", &ballMovement::ballSpeed).field("jumpPower", &ballMovement::jumpPower);
    f.field("drag", &ballMovement::drag).field("terminalRotationSpeed", &ballMovement::terminalRotationSpeed);
    f.field("joystick", &ballMovement::joystick).field("joybutton", &ballMovement::joybutton);
    f.field("jumpbutton", &ballMovement::jumpbutton).field("rushDust", &ballMovement::rushDust);
    f.field("GravityChanged", &ballMovement::GravityChanged).field("MoveVector", &ballMovement::MoveVector);
    f.field("camTransform", &ballMovement::camTransform);
}

void ballMovement::start() {
    rgb = getComponent<Rigidbody>();
    if (Rigidbody* body = rgb.get()) {
        body->maxAngularVelocity = terminalRotationSpeed;
        body->drag = drag;
    }
    staminabarComponent = getComponent<StaminabarComponent>();
    audioSource = getComponent<AudioSource>();
    Physics::setGravity({0, -9.81f, 0});
}

Vec3 ballMovement::stickInput(Vec2 stick, bool gravityChanged) {
    Vec3 v = gravityChanged ? Vec3{stick.x, stick.y, 0} : Vec3{stick.x, 0, stick.y};
    return v.magnitude() > 1 ? v.normalized() : v;
}

Vec3 ballMovement::viewDirection(Vec3 input, Quat camera, bool gravityChanged) {
    Vec3 d = camera * input;
    if (gravityChanged) {
        d.z = 0;
    } else {
        d.y = 0;
    }
    return d.normalized() * input.magnitude();
}

Vec3 ballMovement::capSpeed(Vec3 w, float speed, bool gravityChanged) {
    // The direction is the whole velocity's, its part along "down" included, so a ball falling fast at the
    // limit is slowed along the ground as well: kept as the game has always played.
    const Vec3 n = w.normalized();
    if (gravityChanged) {
        if (Vec3{w.x, w.y, 0}.magnitude() > speed) return {n.x * speed, n.y * speed, w.z};
    } else {
        if (Vec3{w.x, 0, w.z}.magnitude() > speed) return {n.x * speed, w.y, n.z * speed};
    }
    return w;
}

void ballMovement::chooseSpeed() {
    const StaminabarComponent* stamina = staminabarComponent.get();
    // Left Shift drains the stamina bar on a keyboard, so it rushes as well.
    const bool held = (joybutton && joybutton->Pressed) || Input::getKey("left shift");
    const bool rushing = held && stamina && stamina->canRush();
    moveSpeed = rushing ? rushSpeed : ballSpeed;
    if (ParticleSystem* dust = rushDust.get()) {
        if (rushing && !dust->isPlaying()) dust->play();
        if (!rushing && dust->isPlaying()) dust->stop();
    }
}

bool ballMovement::grounded() const {
    const Vec3 down = GravityChanged ? Vec3{0, 0, 1} : Vec3{0, -1, 0};
    return Physics::raycast(transform().position(), down, kGroundRay);
}

void ballMovement::fixedUpdate() {
    Rigidbody* body = rgb.get();
    if (!body) return;

    // 1. Rush or normal speed.
    chooseSpeed();

    // 2-3. Input relative to the camera's heading.
    const Vec2 stick = joystick ? joystick->direction() : Vec2{};
    const Vec3 input = stickInput(stick, GravityChanged);
    const Quat view = camTransform ? camTransform->transform().rotation() : Quat::identity();
    MoveVector = viewDirection(input, view, GravityChanged);

    // 4. Push: k = 60 / (1 / dt) * 2, the tuning that makes the speeds read as authored at 50 steps a second.
    const float dt = Time::fixedDeltaTime();
    body->addForce(MoveVector * moveSpeed * (120 * dt), ForceMode::Force);

    // 5. Speed limit.
    const Vec3 w = body->velocity();
    const Vec3 capped = capSpeed(w, moveSpeed, GravityChanged);
    if (!(capped == w)) body->setVelocity(capped);

    // 6. Jump, again at every step in which the button is held and the ball is grounded.
    if (jumpbutton && jumpbutton->Pressed && grounded()) {
        const Vec3 v = body->velocity();
        body->setVelocity(GravityChanged ? Vec3{v.x, v.y, -jumpPower} : Vec3{v.x, jumpPower, v.z});
        if (AudioSource* sound = audioSource.get()) sound->play();
    }
}

void ballMovement::jumpIt() {
    if (Rigidbody* body = rgb ? rgb.get() : getComponent<Rigidbody>()) {
        const Vec3 w = body->velocity();
        body->setVelocity({w.x, jumpPower, w.z});
    }
}

}   // namespace tollivex
