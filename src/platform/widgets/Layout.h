// Widget layout shared by the rectangle queries and the pointer routing (internal to the widgets module).
#pragma once

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/widgets/Rect.h"

namespace platform::layout {

/// A widget's rectangle in its root canvas's reference units (y up, origin bottom-left), and the mapping of
/// its own local units into those: canvasPoint = origin + scale * localPoint.
struct Frame {
    float minX = 0, minY = 0, width = 0, height = 0;   // in local units
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
};

/// The frame of a root canvas on a screen of `screen` pixels, and the pixels per reference unit.
Frame canvasFrame(const GameObject& canvasObject, Vec2 screen, float& pixelsPerUnit);
/// The frame of `child` inside its parent's frame (a child without a RectTransform takes the parent's).
Frame childFrame(const Frame& parent, const GameObject& child);
/// The frame of any object under a canvas; nothing when it is not under one.
std::optional<Frame> frameOf(const GameObject& object, Vec2 screen, float& pixelsPerUnit);
/// The frame as screen pixels (origin top-left, y down).
Rect toScreen(const Frame& f, Vec2 screen, float pixelsPerUnit);
/// The screen size that layout uses for `object`'s world.
Vec2 screenSizeFor(const GameObject& object);

}   // namespace platform::layout
