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

    static void declareFields(Fields<Text>& f);
};

}   // namespace platform
