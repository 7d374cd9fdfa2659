// Press, release, click and drag reports for components on widgets.
//
// A component that wants pointer reports derives from PointerHandler next to Component
// (`class Joybutton : public platform::Component, public platform::PointerHandler`). Reports go to the
// handlers of the object that took the press: the top-most widget under the finger, or the nearest parent of
// it that carries an enabled handler. Only active objects and enabled components receive them.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

struct PointerEvent {
    int pointerId = 0;            // one id per finger; the mouse is 0; direct presses from code use -1
    Vec2 position;                // screen pixels, origin top-left, y down
    Vec2 pressPosition;           // where this finger went down
    Vec2 delta;                   // movement since the last report of this finger
    Handle<GameObject> hit;       // the widget the finger went down on (may be a child of `pressed`)
    Handle<GameObject> pressed;   // the object whose handlers took the press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// A finger went down on this object.
    virtual void onPointerDown(const PointerEvent& event) {}
    /// The finger that went down here was lifted (wherever it is now).
    virtual void onPointerUp(const PointerEvent& event) {}
    /// The finger went down and up on this same object; comes after onPointerUp.
    virtual void onPointerClick(const PointerEvent& event) {}
    /// The finger that went down here moved.
    virtual void onPointerDrag(const PointerEvent& event) {}
    /// A mouse wheel turned over this object or one of its children, `notches` away from the player
    /// (positive) or towards them. Return true when taken: the report then goes no further up.
    virtual bool onScroll(float notches) { return false; }
};

}   // namespace platform
