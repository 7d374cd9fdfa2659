/*
 * Enters the two door openers and the curtain behaviour in the shared component registry, each
 * under a string equal to its class name.
 */
#include "objects/ObjectRegistration.h"

#include "objects/CurtainOpenScript.h"
#include "objects/DoorKeyScript.h"
#include "objects/SlideDoorOpen.h"
#include "platform/core/Reflection.h"

namespace tollivex {

void registerObjectComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<DoorKeyScript>("DoorKeyScript");
    registry.add<SlideDoorOpen>("SlideDoorOpen");
    registry.add<CurtainOpenScript>("CurtainOpenScript");
}

} // namespace tollivex
