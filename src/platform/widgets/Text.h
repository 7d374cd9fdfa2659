// A text widget: a string drawn in a font, size and colour, placed in its rectangle by an alignment.
#pragma once

#include <memory>
#include <string>

#include "platform/widgets/EnumNames.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Sprite.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, const char*> kNames[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

class Text : public Graphic {
public:
    /// Shown as it is; "\n" breaks the line.
    std::string text;
    std::shared_ptr<Font> font;   // none: the renderer's default font
    int fontSize = 14;            // reference units
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Width of a ring drawn round the letters, reference units; 0 draws none. The ring is black or white,
    /// whichever stands further from the text's colour, and fades with the text: a notice reads on any ground.
    float outline = 0;

    static void declareFields(Fields<Text>& f);
};

/// The relative luminance of a colour (sRGB channels), 0 black to 1 white, as contrast is judged.
float relativeLuminance(Color c);
/// How far two colours stand apart for reading, 1 (the same) to 21 (black on white).
float contrastRatio(Color a, Color b);
/// The ring colour for a text of this colour (see Text::outline), with the text's alpha.
Color outlineColorFor(Color text);

}   // namespace platform
