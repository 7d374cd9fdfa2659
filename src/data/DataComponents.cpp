/*
 * Adds PlayerSetupComponent to the shared component registry, under the class name by which
 * content refers to it.
 */
#include "data/DataComponents.h"

#include "data/PlayerSetupComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void registerDataComponents() {
    platform::ComponentRegistry::instance().add<PlayerSetupComponent>("PlayerSetupComponent");
}

}   // namespace tollivex
