// The root of a widget tree: lays its widgets out in a reference resolution scaled to the screen.
//
// The scale is chosen like a "scale with screen size" canvas: a blend, in log space, of the width ratio and
// the height ratio (`matchWidthOrHeight` 0 follows the width, 1 the height). A canvas placed under another
// canvas is laid out as a widget of the outer one (give it a RectTransform) and draws in hierarchy order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Rect.h"

namespace platform {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order are drawn over (and take touches before) lower ones; equal orders go by
    /// hierarchy order, later on top.
    int sortingOrder = 0;

    static void declareFields(Fields<Canvas>& f);

    /// Screen pixels per reference unit for a screen of `screenSize` pixels.
    float scaleFactor(Vec2 screenSize) const;
    /// The top-most canvas of `object`'s hierarchy (itself included), or nullptr.
    static Canvas* rootOf(const GameObject& object);
    /// The enabled canvases that are not inside another canvas, of active objects, in drawing order: by
    /// sorting order, equal orders in hierarchy order (hit tests go through them from the back).
    static std::vector<const Canvas*> drawOrder(const World& world);
};

}   // namespace platform
