/*
 * Adds InputBinding and Light to the shared ComponentRegistry, each under its type name as a
 * string.
 */
#include "platform/desktop/InputBinding.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/desktop/Light.h"

namespace platform {

void registerDesktopComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<InputBinding>("InputBinding");
    r.add<Light>("Light");
}

} // namespace platform
