/*
 * Computes where a widget lies, first in its root canvas's reference units and then in screen
 * pixels. frameOf climbs to the root canvas, and childFrame applies each object's anchors, pivot
 * and scale as the recursion returns. Up to that point y grows upwards; toScreen flips it as the
 * last step. Frames are not stored, so a query walks the parent chain again and sees current
 * values.
 */
#include "platform/widgets/RectTransform.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <cmath>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/WidgetSystem.h"

namespace platform {

void RectTransform::declareFields(Fields<RectTransform>& f) {
    f.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

std::optional<Rect> RectTransform::screenRect() const { return widgetScreenRect(gameObject()); }

Vec2 RectTransform::size() const {
    float ppu = 1;
    auto f = layout::frameOf(gameObject(), layout::screenSizeFor(gameObject()), ppu);
    // Outside a canvas there is no parent area for the anchors to stretch over, so sizeDelta
    // stands alone.
    if (!f) return sizeDelta;
    return {f->width, f->height};
}

// ============================================================================================== layout =====

namespace layout {

Vec2 screenSizeFor(const GameObject& object) {
    if (auto* s = object.world().system<WidgetSystem>()) return s->screenSize();
    return {1920, 1080};
}

Frame canvasFrame(const GameObject& canvasObject, Vec2 screen, float& pixelsPerUnit) {
    const Canvas* canvas = canvasObject.getComponent<Canvas>();
    pixelsPerUnit = canvas ? canvas->scaleFactor(screen) : 1.0f;
    Frame f;
    // A 3840x2160 screen at scale 2 gives a frame of 1920x1080 units.
    f.width = screen.x / pixelsPerUnit;
    f.height = screen.y / pixelsPerUnit;
    return f;
}

Frame childFrame(const Frame& parent, const GameObject& child) {
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (!rt) return parent;
    float ancMinX = parent.minX + parent.width * rt->anchorMin.x;
    float ancMinY = parent.minY + parent.height * rt->anchorMin.y;
    float ancW = parent.width * (rt->anchorMax.x - rt->anchorMin.x);
    float ancH = parent.height * (rt->anchorMax.y - rt->anchorMin.y);
    // In a parent 1000 wide, anchors 0.25 and 0.75 span 500, and a sizeDelta of -20 leaves 480.
    // Equal anchors span 0, which makes sizeDelta the whole size.
    float w = ancW + rt->sizeDelta.x;
    float h = ancH + rt->sizeDelta.y;
    // The pivot sits at the pivot fraction of the anchored area, moved by anchoredPosition.
    Vec2 pivotPoint{ancMinX + ancW * rt->pivot.x + rt->anchoredPosition.x,
                    ancMinY + ancH * rt->pivot.y + rt->anchoredPosition.y};
    Vec3 s3 = child.transform().localScale();
    Vec2 s{s3.x, s3.y};
    Frame f;
    // Continuing with pivot 0.5 and no offset, the pivot point is 250 + 250 = 500 and the left
    // edge 500 - 240 = 260.
    f.minX = pivotPoint.x - w * rt->pivot.x;
    f.minY = pivotPoint.y - h * rt->pivot.y;
    f.width = w;
    f.height = h;
    // parentLocal = pivot + s * (local - pivot), then through the parent's own mapping.
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // This origin keeps the pivot in place at any scale: with pivot 500, scale 2 and an unscaled
    // parent at origin 0, it is -500, and -500 + 2 * 500 is 500 again.
    f.origin = {parent.origin.x + parent.scale.x * (pivotPoint.x - s.x * pivotPoint.x),
                parent.origin.y + parent.scale.y * (pivotPoint.y - s.y * pivotPoint.y)};
    return f;
}

std::optional<Frame> frameOf(const GameObject& object, Vec2 screen, float& pixelsPerUnit) {
    const Transform* parent = object.transform().parent();
    bool underCanvas = parent && Canvas::rootOf(parent->gameObject());
    // Only a root canvas starts from the screen size; a nested one falls through and is laid out
    // as a child.
    if (object.getComponent<Canvas>() && !underCanvas) return canvasFrame(object, screen, pixelsPerUnit);
    // The top was reached without a canvas, and the empty result passes back through every level
    // of the recursion.
    if (!parent) return std::nullopt;
    auto pf = frameOf(parent->gameObject(), screen, pixelsPerUnit);
    if (!pf) return std::nullopt;
    return childFrame(*pf, object);
}

Rect toScreen(const Frame& f, Vec2 screen, float ppu) {
    float x0 = f.origin.x + f.scale.x * f.minX;
    float x1 = f.origin.x + f.scale.x * (f.minX + f.width);
    float y0 = f.origin.y + f.scale.y * f.minY;
    float y1 = f.origin.y + f.scale.y * (f.minY + f.height);
    // A negative scale mirrors the widget; the rectangle stays the same area.
    float left = std::min(x0, x1) * ppu, right = std::max(x0, x1) * ppu;
    float bottom = std::min(y0, y1) * ppu, top = std::max(y0, y1) * ppu;
    // The top edge becomes the rectangle's y: on a screen 1080 high, a top at 1000 gives 80.
    return {left, screen.y - top, right - left, top - bottom};
}

}   // namespace layout

std::optional<Rect> widgetScreenRect(const GameObject& object) {
    Vec2 screen = layout::screenSizeFor(object);
    float ppu = 1;
    auto f = layout::frameOf(object, screen, ppu);
    if (!f) return std::nullopt;
    return layout::toScreen(*f, screen, ppu);
}

}   // namespace platform
