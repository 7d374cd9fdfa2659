/*
 * Turns one finger's drag into two axes and moves the knob to match. A press claims the stick by
 * storing its pointer id, and drags and releases count only from that id. Finger input passes
 * through follow, and both it and direct calls end in setAxes, which clamps before placing the
 * knob.
 */
#include "platform/widgets/Joystick.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <cmath>

#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetSystem.h"

namespace platform {

namespace {
// std::clamp would hand NaN back, as every comparison with it is false.
float clampAxis(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }
}   // namespace

void Joystick::declareFields(Fields<Joystick>& f) {
    f.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("handle", &Joystick::handle);
}

void Joystick::setAxes(float x, float y) {
    axes_ = {clampAxis(x), clampAxis(y)};
    placeHandle();
}

void Joystick::onPointerDown(const PointerEvent& event) {
    if (finger_ != kNoFinger) return;   // a second finger on the same stick does not take it over
    finger_ = event.pointerId;
    follow(event.position);
}

void Joystick::onPointerDrag(const PointerEvent& event) {
    if (event.pointerId == finger_) follow(event.position);
}

void Joystick::onPointerUp(const PointerEvent& event) {
    if (event.pointerId != finger_) return;
    finger_ = kNoFinger;
    setAxes(0, 0);
}

// Forgetting the finger lets a new press claim the stick later.
void Joystick::onDisable() {
    finger_ = kNoFinger;
    axes_ = {};
}

void Joystick::follow(Vec2 p) {
    auto rect = widgetScreenRect(gameObject());
    if (!rect || rect->width <= 0 || rect->height <= 0) return;
    Vec2 c = rect->center();
    float rx = rect->width * 0.5f * handleRange, ry = rect->height * 0.5f * handleRange;
    if (rx <= 0 || ry <= 0) return;
    // Screen y grows downwards; the stick's vertical axis grows upwards.
    Vec2 d{(p.x - c.x) / rx, (c.y - p.y) / ry};
    float len = d.magnitude();
    // With rx 100, a finger 300 pixels right of the centre gives length 3 and is cut to (1, 0).
    // The dead zone below still tests the uncut length.
    if (len > 1) d = d * (1.0f / len);
    if (len < deadZone) d = {};
    setAxes(d.x, d.y);
}

void Joystick::placeHandle() {
    RectTransform* knob = handle.get();
    RectTransform* own = getComponent<RectTransform>();
    if (!knob || !own) return;
    Vec2 half = own->sizeDelta * 0.5f;
    // No flip here: anchoredPosition grows upwards like the axis. A sizeDelta of 200 and x of 0.5
    // move the knob by 50 at range 1.
    knob->anchoredPosition = {axes_.x * half.x * handleRange, axes_.y * half.y * handleRange};
}

}   // namespace platform
