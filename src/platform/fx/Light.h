// A light for the desktop renderer's forward lighting. The scene's strongest enabled directional light is
// the sun; it shines along its object's forward (+z) axis.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

enum class LightType { Directional };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, const char*> kNames[] = {{LightType::Directional, "Directional"}};
};

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1};   // warm daylight
    float intensity = 1;                  // multiplies the colour; 0 is off

    static void declareFields(Fields<Light>& f);
};

}   // namespace platform
