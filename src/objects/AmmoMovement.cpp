/*
 * Drives a projectile: each fixed step moves it along its local up axis and lengthens it, and a
 * trigger contact destroys it if the other object's name starts with one of the listed prefixes.
 * The two callbacks share no state.
 */
#include "objects/AmmoMovement.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace tollivex {

using namespace platform;

namespace {
// The level's bounds; the test is a case-sensitive prefix test, as the levels name their parts.
constexpr std::string_view kStoppers[] = {"Wall", "Floor", "Roof", "Collider"};
}   // namespace

void AmmoMovement::declareFields(Fields<AmmoMovement>& f) { f.field("ammoSpeed", &AmmoMovement::ammoSpeed); }

void AmmoMovement::fixedUpdate() {
    const float dt = Time::deltaTime();
    transform().translate(Vec3::up() * (ammoSpeed * dt), Space::Self);
    Vec3 s = transform().localScale();
    // Only y grows, the axis of flight, so the shot gets longer but not thicker: 0.16 is added
    // over 100 seconds.
    transform().setLocalScale({s.x, s.y + kStretchPerSecond * dt, s.z});
}

void AmmoMovement::onTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject().name;
    Log::debug(name);
    for (std::string_view stopper : kStoppers) {
        if (name.starts_with(stopper)) {
            world().destroy(gameObject());
            return;
        }
    }
}

}   // namespace tollivex
