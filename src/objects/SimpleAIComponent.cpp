/*
 * Each physics step measures the distance to the target, picks a stop distance from the view
 * setting, and moves only while farther off than that. Target, speed and view distance are read
 * afresh every step, so a change made elsewhere takes effect on the next one.
 */
#include "objects/SimpleAIComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/Chasing.h"
#include "platform/core/World.h"

namespace tollivex {

namespace {
constexpr float kStopInView = 0.5f;   // with a view distance
constexpr float kStopAlways = 0.8f;   // without one
}   // namespace

void SimpleAIComponent::declareFields(platform::Fields<SimpleAIComponent>& f) {
    f.field("AItarget", &SimpleAIComponent::AItarget)
        .field("vertical", &SimpleAIComponent::vertical)
        .field("speed", &SimpleAIComponent::speed)
        .field("speedRate", &SimpleAIComponent::speedRate)
        .field("viewDistance", &SimpleAIComponent::viewDistance)
        .field("isEvent", &SimpleAIComponent::isEvent)
        .field("distance", &SimpleAIComponent::distance);
}

void SimpleAIComponent::start() {
    // A target set in the scene is kept; otherwise fixedUpdate does nothing until the handle is
    // filled.
    if (!AItarget) targetCoroutine = startRoutine(chasing::searchForPlayer(AItarget));
    if (isEvent) speedCoroutine = startRoutine(chasing::speedUp(speed, speedRate));
}

void SimpleAIComponent::fixedUpdate() {
    platform::GameObject* target = AItarget.get();
    if (!target) return;
    distance = chasing::chaseDistance(transform(), target->transform());
    float stopAt;
    // With viewDistance 10, a target at 6 is chased and one at 12 falls to the return below; so
    // does a viewDistance of -1 at every distance.
    if (viewDistance > 0 && distance <= viewDistance) {
        stopAt = kStopInView;
    } else if (viewDistance != 0) {
        return;   // out of view, or a chaser that never looks
    } else {
        stopAt = kStopAlways;
    }
    if (distance > stopAt) {
        chasing::stepTowards(transform(), target->transform(), distance, speed, platform::Time::deltaTime(), vertical);
    }
}

}   // namespace tollivex
