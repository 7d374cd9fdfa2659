/*
 * Describes the binding's role as a content field and puts the component in the registry under the
 * name that scenes use.
 */
#include "platform/input/InputBinding.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

void InputBinding::declareFields(Fields<InputBinding>& f) { f.field("role", &InputBinding::role); }

void registerInputComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<InputBinding>("InputBinding");
}

}   // namespace platform
