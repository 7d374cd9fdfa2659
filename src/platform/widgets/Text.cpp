#include "platform/widgets/Text.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

void Text::declareFields(Fields<Text>& f) {
    f.field("text", &Text::text)
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

}   // namespace platform
