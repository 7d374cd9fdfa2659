/*
 * Lists the type, colour and intensity of a light as fields content can set.
 */
#include "platform/fx/Light.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

void Light::declareFields(Fields<Light>& f) {
    f.field("type", &Light::type).field("color", &Light::color).field("intensity", &Light::intensity);
}

}   // namespace platform
