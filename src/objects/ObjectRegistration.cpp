/*
 * Ties component classes to text names in the one shared component registry, so that a class can
 * be looked up by name. All the work is in a single function of add calls, and each class's header
 * is included because the template call needs the type.
 */
#include "objects/ObjectRegistration.h"

#include "objects/AdvancedObjectMovement.h"
#include "objects/AmmoMovement.h"
#include "objects/BasicAI.h"
#include "objects/CurtainOpenScript.h"
#include "objects/DoorKeyScript.h"
#include "objects/DroneScript.h"
#include "objects/GeneratorScript.h"
#include "objects/LightOnOff.h"
#include "objects/Lighthouse.h"
#include "objects/ParticleTimerScript.h"
#include "objects/SelfDestroy.h"
#include "objects/SimpleAIComponent.h"
#include "objects/SimpleMovement.h"
#include "objects/SimpleObjectMovement.h"
#include "objects/SimpleRotation.h"
#include "objects/SlideDoorOpen.h"
#include "objects/TurtleAIScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void registerObjectComponents() {
    // Bound by reference, so the entries go into the shared registry and not into a copy.
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<DoorKeyScript>("DoorKeyScript");
    registry.add<SlideDoorOpen>("SlideDoorOpen");
    registry.add<CurtainOpenScript>("CurtainOpenScript");
    // Enemies.
    registry.add<SimpleAIComponent>("SimpleAIComponent");
    registry.add<TurtleAIScript>("TurtleAIScript");
    registry.add<BasicAI>("BasicAI");
    registry.add<DroneScript>("DroneScript");
    // Belongs on the shot template: DroneScript looks for this component on each copy to set its
    // speed.
    registry.add<AmmoMovement>("AmmoMovement");
    // Timed hazards and decorations.
    registry.add<LightOnOff>("LightOnOff");
    registry.add<ParticleTimerScript>("ParticleTimerScript");
    registry.add<SelfDestroy>("SelfDestroy");
    registry.add<Lighthouse>("Lighthouse");
    // Has no behaviour or fields, but still needs an entry for its name to be known.
    registry.add<GeneratorScript>("GeneratorScript");
    // Moving platforms and obstacles.
    registry.add<SimpleObjectMovement>("SimpleObjectMovement");
    registry.add<AdvancedObjectMovement>("AdvancedObjectMovement");
    registry.add<SimpleRotation>("SimpleRotation");
    registry.add<SimpleMovement>("SimpleMovement");
}

}   // namespace tollivex
