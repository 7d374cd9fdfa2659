// What widgets that draw have in common: a colour and whether they catch fingers.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"

namespace platform {

class Graphic : public Component {
public:
    Color color = Color::white();
    /// An enabled graphic with this set takes the touches that land on it (and hides widgets below it).
    bool raycastTarget = true;
};

}   // namespace platform
