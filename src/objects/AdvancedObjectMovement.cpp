/*
 * Moves an object round a closed list of points. start() repairs the index and works out the first
 * velocity, then fixedUpdate() alternates between a moving phase, timed by currDuration, and a
 * pause, timed by currWaitDuration. The end of a pause picks the next point and asks aimAtPoint()
 * for a fresh velocity. The collision callbacks run apart from this cycle and hand the touching
 * object to the riders functions.
 */
#include "objects/AdvancedObjectMovement.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/Riders.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace tollivex {

using namespace platform;

void AdvancedObjectMovement::declareFields(Fields<AdvancedObjectMovement>& f) {
    f.field("MovementPath", &AdvancedObjectMovement::MovementPath)
        .field("eachMoveDuration", &AdvancedObjectMovement::eachMoveDuration)
        .field("eachMoveWaitDuration", &AdvancedObjectMovement::eachMoveWaitDuration)
        .field("isWorking", &AdvancedObjectMovement::isWorking)
        .field("unitMovement", &AdvancedObjectMovement::unitMovement)
        .field("pathIndex", &AdvancedObjectMovement::pathIndex)
        .field("currDuration", &AdvancedObjectMovement::currDuration)
        .field("currWaitDuration", &AdvancedObjectMovement::currWaitDuration);
}

Vec3 AdvancedObjectMovement::aimAtPoint() const {
    if (eachMoveDuration <= 0 || MovementPath.empty()) return Vec3::zero();
    // The index is not checked here, so callers must have it in range first. A point 10 units away
    // with a duration of 4 gives 2.5 units per second.
    return (MovementPath[static_cast<std::size_t>(pathIndex)] - transform().position()) / eachMoveDuration;
}

void AdvancedObjectMovement::start() {
    if (MovementPath.empty()) {
        Log::warning("AdvancedObjectMovement on " + gameObject().path() +
                     ": the path has no points, the platform stands");
    } else if (eachMoveDuration <= 0) {
        Log::warning("AdvancedObjectMovement on " + gameObject().path() +
                     ": eachMoveDuration is not above 0, the platform stands");
    }
    // An empty path gives n = 0, which sends the index to 0.
    const int n = static_cast<int>(MovementPath.size());
    if (pathIndex < 0 || pathIndex >= n) pathIndex = 0;   // a scene's index outside the path starts at its first point
    currDuration = eachMoveDuration;
    unitMovement = aimAtPoint();
    currWaitDuration = eachMoveWaitDuration;
}

void AdvancedObjectMovement::fixedUpdate() {
    if (!isWorking || MovementPath.empty()) return;
    const float dt = Time::deltaTime();
    // With a duration of 1 and dt 0.25 this passes three times, covering three quarters of the
    // way; the fourth step already belongs to the pause.
    if (currDuration - dt > 0) {
        transform().setPosition(transform().position() + unitMovement * dt);
        currDuration -= dt;
        return;
    }
    currWaitDuration -= dt;
    if (currWaitDuration - dt < 0) {
        // The early return for an empty path keeps this modulo from dividing by zero. With three
        // points, index 2 wraps to 0.
        pathIndex = (pathIndex + 1) % static_cast<int>(MovementPath.size());
        currWaitDuration = eachMoveWaitDuration;
        unitMovement = aimAtPoint();
        currDuration = eachMoveDuration;
    }
}

void AdvancedObjectMovement::onCollisionEnter(const Collision& collision) {
    riders::carry(gameObject(), collision.gameObject());
}

void AdvancedObjectMovement::onCollisionExit(const Collision& collision) {
    riders::dropOff(gameObject(), collision.gameObject());
}

}   // namespace tollivex
