/*
 * Walks an object between its starting position and a set far point. start() records the near end
 * and one velocity for both legs; fixedUpdate() spends currDuration walking, then currWaitDuration
 * pausing, and then swaps the target, turns the object half round and refills both timers.
 */
#include "objects/BasicAI.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace tollivex {

using namespace platform;

void BasicAI::declareFields(Fields<BasicAI>& f) {
    f.field("moveDuration", &BasicAI::moveDuration)
        .field("waitAfterMoveDuration", &BasicAI::waitAfterMoveDuration)
        .field("lastLocation", &BasicAI::lastLocation)
        .field("firstLocation", &BasicAI::firstLocation)
        .field("unitmovement", &BasicAI::unitmovement)
        .field("currTargetLocation", &BasicAI::currTargetLocation)
        .field("currDuration", &BasicAI::currDuration)
        .field("currWaitDuration", &BasicAI::currWaitDuration);
}

void BasicAI::start() {
    // Overwrites any value the scene gave firstLocation, and must come before the velocity is
    // derived from it.
    firstLocation = transform().position();
    currTargetLocation = lastLocation;
    currDuration = moveDuration;
    if (moveDuration > 0) {
        unitmovement = (lastLocation - firstLocation) / moveDuration;
    } else {
        unitmovement = Vec3::zero();
        Log::warning("BasicAI on " + gameObject().path() + ": moveDuration is not above 0, the patrol stands");
    }
    currWaitDuration = static_cast<float>(waitAfterMoveDuration);
}

void BasicAI::fixedUpdate() {
    const float t = Time::deltaTime();
    if (currDuration - t > 0) {
        // The leg ends one step early (the test looks one step ahead), the same on both legs: no drift.
        const bool goingBack = currTargetLocation == firstLocation;
        // The stored velocity points outward, so the way back negates the time. World space keeps
        // the half turns from bending the path.
        transform().translate(unitmovement * (goingBack ? -t : t), Space::World);
        currDuration -= t;
        return;
    }
    currWaitDuration -= t;
    // With a pause of 1 second and t of 0.25, the fourth paused step brings the timer to 0 and
    // starts the next leg.
    if (currWaitDuration - t < 0) {
        currDuration = moveDuration;
        currWaitDuration = static_cast<float>(waitAfterMoveDuration);
        currTargetLocation = currTargetLocation == firstLocation ? lastLocation : firstLocation;
        transform().rotate(Vec3{0, 180, 0}, Space::Self);
    }
}

}   // namespace tollivex
