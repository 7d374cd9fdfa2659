/*
 * Picks a readable outline colour by comparing the text's contrast against black and against
 * white, and declares Text's fields.
 */
#include "platform/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

namespace {
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}   // namespace

float relativeLuminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrastRatio(Color a, Color b) {
    float la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 terms keep the divisor above zero; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color outlineColorFor(Color text) {
    Color black{0, 0, 0, text.a}, white{1, 1, 1, text.a};
    // A tie goes to black. Mid grey (0.5) has luminance about 0.21, so black scores about 5.3,
    // white about 4.0, and black wins.
    return contrastRatio(text, black) >= contrastRatio(text, white) ? black : white;
}

void Text::declareFields(Fields<Text>& f) {
    f.field("text", &Text::text)
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("outline", &Text::outline);
}

}   // namespace platform
