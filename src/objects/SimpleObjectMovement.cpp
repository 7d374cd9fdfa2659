/*
 * Drives a platform by time alone: a shuttle counts down a leg, then a pause, then swaps its
 * target, while a rising body adds its velocity each step and a routine raises that velocity.
 * start prepares the state for the chosen type, and fixedUpdate branches on the same type. The
 * collision callbacks hand riders to the carrier functions whatever the type is.
 */
#include "objects/SimpleObjectMovement.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/Riders.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace tollivex {

using namespace platform;

void SimpleObjectMovement::declareFields(Fields<SimpleObjectMovement>& f) {
    f.field("moveDuration", &SimpleObjectMovement::moveDuration)
        .field("waitAfterMoveDuration", &SimpleObjectMovement::waitAfterMoveDuration)
        .field("lastLocation", &SimpleObjectMovement::lastLocation)
        .field("type", &SimpleObjectMovement::type)
        .field("simpleSpeed", &SimpleObjectMovement::simpleSpeed)
        .field("firstLocation", &SimpleObjectMovement::firstLocation)
        .field("unitmovement", &SimpleObjectMovement::unitmovement)
        .field("currTargetLocation", &SimpleObjectMovement::currTargetLocation)
        .field("currDuration", &SimpleObjectMovement::currDuration)
        .field("currWaitDuration", &SimpleObjectMovement::currWaitDuration);
}

void SimpleObjectMovement::start() {
    if (type == kShuttle) {
        // The shuttle's working fields are set anew here, so values the scene gave them do not
        // last.
        firstLocation = transform().position();
        currTargetLocation = lastLocation;
        currDuration = moveDuration;
        if (moveDuration > 0) {
            // Velocity of the outward leg: from x 0 to x 10 in 5 seconds gives 2 units a second.
            unitmovement = (lastLocation - firstLocation) / moveDuration;
        } else {
            unitmovement = Vec3::zero();
            Log::warning("SimpleObjectMovement on " + gameObject().path() +
                         ": moveDuration is not above 0, the shuttle stands");
        }
        currWaitDuration = waitAfterMoveDuration;
    } else if (type == kRising) {
        moveCoroutine = startRoutine(speedUp());
    }
}

Routine SimpleObjectMovement::speedUp() {
    while (true) {
        // The wait comes first, so the first gain arrives one full interval after start.
        co_await wait(kRiseSpeedUpEvery);
        // The tower event may have written a slower climb meanwhile: the speed-up adds to what is there.
        simpleSpeed = {0, simpleSpeed.y + kRiseSpeedUp, 0};
    }
}

void SimpleObjectMovement::fixedUpdate() {
    const float dt = Time::deltaTime();
    if (type == kShuttle) {
        shuttle(dt);
    } else if (type == kRising) {
        transform().setPosition(transform().position() + simpleSpeed * dt);
    }
}

void SimpleObjectMovement::shuttle(float dt) {
    // With moveDuration 1 and dt 0.25 the platform moves three times, leaving 0.25; the fourth
    // step fails this test and already counts towards the pause.
    if (currDuration - dt > 0) {
        // Each leg takes the same number of steps and stops one step short, so the platform comes home.
        const bool goingBack = currTargetLocation == firstLocation;
        // The target only chooses the sign; the position is never compared with it.
        transform().setPosition(transform().position() + unitmovement * (goingBack ? -dt : dt));
        currDuration -= dt;
        return;
    }
    currWaitDuration -= dt;
    // With a pause of 1 and dt 0.25 the remainder goes 0.75, 0.5, 0.25, 0, and the fourth step
    // starts the next leg. A pause of 0 still takes one step.
    if (currWaitDuration - dt < 0) {
        currDuration = moveDuration;
        currWaitDuration = waitAfterMoveDuration;
        // Exact comparison works because the target is a copy of one of the two ends, not a
        // computed position.
        currTargetLocation = currTargetLocation == firstLocation ? lastLocation : firstLocation;
    }
}

void SimpleObjectMovement::onCollisionEnter(const Collision& collision) {
    riders::carry(gameObject(), collision.gameObject());
}

void SimpleObjectMovement::onCollisionExit(const Collision& collision) {
    riders::dropOff(gameObject(), collision.gameObject());
}

}   // namespace tollivex
