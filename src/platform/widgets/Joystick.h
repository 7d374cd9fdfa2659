// A fixed on-screen joystick: a finger that goes down inside its rectangle and drags deflects two axes.
//
// The deflection is the finger's offset from the rectangle's centre divided by half the rectangle's size
// (times `handleRange`), limited to a length of 1, and zeroed within `deadZone`. Up on the screen is a
// positive vertical axis. One finger steers it at a time; lifting that finger returns it to the centre.
// Drivers and scripts may also hold the axes with setAxes, which lasts until the next finger or call.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/PointerHandler.h"

namespace platform {

class RectTransform;

class Joystick : public Component, public PointerHandler {
public:
    float handleRange = 1;          // fraction of half the size that counts as full deflection
    float deadZone = 0;             // deflections shorter than this read as 0
    Handle<RectTransform> handle;   // optional knob, moved to show the deflection

    static void declareFields(Fields<Joystick>& f);

    /// Axes in [-1, 1].
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 direction() const { return axes_; }
    /// Holds the axes at (x, y), each clamped to [-1, 1] (NaN reads as 0).
    void setAxes(float x, float y);
    /// True while a finger steers the stick.
    bool isHeld() const { return finger_ != kNoFinger; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    static constexpr int kNoFinger = -1000;
    void follow(Vec2 screenPosition);
    void placeHandle();

    Vec2 axes_{};
    int finger_ = kNoFinger;
};

}   // namespace platform
