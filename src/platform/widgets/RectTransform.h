// The rectangle a widget occupies, laid out in its canvas's reference units.
//
// Authored like the usual editors: anchors and pivot are fractions of the parent's rectangle with (0, 0) at
// its bottom-left corner; `anchoredPosition` moves the pivot away from the anchor point; `sizeDelta` is the
// size when both anchors coincide, or how much larger than the anchored area the widget is when they
// stretch. The object's local scale (x, y) scales the widget and its children about the pivot. The transform's
// position and rotation play no part in widget layout.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Rect.h"

namespace platform {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};   // reference units
    Vec2 sizeDelta{100, 100};      // reference units

    static void declareFields(Fields<RectTransform>& f);

    /// The widget's rectangle on the screen in pixels (see Rect), or nothing when the object is not under a
    /// canvas. Uses the screen size of the world's widget system.
    std::optional<Rect> screenRect() const;
    /// Width and height in reference units (after its own and its parents' scale are left out).
    Vec2 size() const;
};

}   // namespace platform
