/*
 * Ends the object by whichever comes first, the countdown begun in start or a trigger contact
 * judged by the other object's name.
 */
#include "objects/SelfDestroy.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <string_view>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace tollivex {

using namespace platform;

void SelfDestroy::declareFields(Fields<SelfDestroy>& f) { f.field("destructTime", &SelfDestroy::destructTime); }

void SelfDestroy::start() { selfDestruct = startRoutine(countdown()); }

Routine SelfDestroy::countdown() {
    co_await wait(static_cast<float>(destructTime));
    world().destroy(gameObject());
}

void SelfDestroy::onTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject().name;
    // Only the beginning is compared, with case, so "Floor2" counts and "floor" does not.
    if (name.starts_with("Floor") || name.starts_with("Door")) world().destroy(gameObject());
}

}   // namespace tollivex
