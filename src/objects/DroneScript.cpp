/*
 * Runs a hovering shooter. start() caches the body and sound and, if no target is set, starts a
 * search that fills moveTarget later; until then fixedUpdate() returns at once. Each active step
 * faces the target, resets the velocity, applies the pull and then decides whether to fire. fire()
 * builds one shot from the template and is called once for each gun.
 */
#include "objects/DroneScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/AmmoMovement.h"
#include "objects/Chasing.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"

namespace tollivex {

using namespace platform;

namespace {
// At the default moveSpeed of 5, a ball 10 units away is pulled towards with a force of 5 × 20 ×
// 10 = 1000.
constexpr float kPullFactor = 20;
}   // namespace

void DroneScript::declareFields(Fields<DroneScript>& f) {
    f.field("isMove", &DroneScript::isMove)
        .field("canShot", &DroneScript::canShot)
        .field("attackDistance", &DroneScript::attackDistance)
        .field("ViewDistance", &DroneScript::ViewDistance)
        .field("moveTarget", &DroneScript::moveTarget)
        .field("ammo", &DroneScript::ammo)
        .field("ammoSpeed", &DroneScript::ammoSpeed)
        .field("moveSpeed", &DroneScript::moveSpeed)
        .field("shotinterval", &DroneScript::shotinterval)
        .field("timeCounter", &DroneScript::timeCounter);
}

void DroneScript::start() {
    rgb = getComponent<Rigidbody>();
    audioo = getComponent<AudioSource>();
    if (!moveTarget) targetCoroutine = startRoutine(chasing::searchForPlayer(moveTarget));
}

void DroneScript::fixedUpdate() {
    GameObject* target = moveTarget.get();
    if (!target) return;
    // A target without a health bar counts as alive.
    if (const auto* health = target->getComponent<CircleHealthbar>(); health && health->isDead) return;

    transform().lookAt(target->transform().position());
    Rigidbody* body = rgb.get();
    // A drone without a body still turns and fires; it just is not pulled.
    if (body) body->setVelocity(Vec3::zero());
    const Vec3 d = target->transform().position() - transform().position();
    const float length = d.magnitude();
    // The velocity is cleared every step, so the pull proportional to the distance closes in smoothly.
    if (isMove && body && length > kHoldOff && length < ViewDistance) body->addForce(d * (moveSpeed * kPullFactor));
    // The timer also runs while the ball is out of range, so a pair can leave as soon as it comes
    // close enough. With an interval of 1 and steps of 0.25, shots come every 1.25 seconds,
    // because the test needs more than 1.
    if (canShot && timeCounter > shotinterval && length < attackDistance) {
        fire(kLeftGun, *target);
        fire(kRightGun, *target);
        timeCounter = 0;
        if (AudioSource* sound = audioo.get()) sound->play();
    }
    timeCounter += Time::deltaTime();
}

void DroneScript::fire(Vec3 localOffset, const GameObject& target) {
    const GameObject* shotTemplate = ammo.get();
    if (!shotTemplate) return;
    // The copy starts as the drone's child so that the gun offset counts from the drone; it is
    // detached at the end so that it no longer follows the drone.
    GameObject& shot = world().instantiate(*shotTemplate, &transform());
    shot.transform().setLocalPosition(localOffset);
    // Facing the target and then a quarter turn about its own x puts the shot's own up on the target.
    shot.transform().lookAt(target.transform().position());
    shot.transform().rotate(Vec3{90, 0, 0}, Space::Self);
    if (auto* mover = shot.getComponent<AmmoMovement>()) mover->ammoSpeed = ammoSpeed;
    shot.transform().setParent(nullptr);
}

}   // namespace tollivex
