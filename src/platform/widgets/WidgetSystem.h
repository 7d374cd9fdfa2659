// Touch and mouse input for widgets: every finger tracked on its own, routed to the top-most widget.
//
// Drivers feed fingers with PointerInput (screen pixels, origin top-left, y down); the reports are delivered
// in the next frame right after the pending starts (phase 2), or at once with deliver(). Routing: the widget under the finger is
// the last one drawn there — canvases by sort order (then hierarchy order), inside a canvas later siblings and
// children over earlier ones. A widget is an active object with a RectTransform under a canvas that carries
// an enabled graphic catching rays or an enabled pointer handler. The press goes to the nearest object from
// that widget upwards with enabled handlers; the drags and the release of that finger go to the same object,
// and a click follows the release when the finger comes up over the same object.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Rect.h"

namespace platform {

class WidgetSystem;

/// The queue of finger reports a driver fills between frames.
class PointerInput {
public:
    explicit PointerInput(WidgetSystem& system) : system_(system) {}
    void down(int pointerId, Vec2 screenPosition);
    void move(int pointerId, Vec2 screenPosition);
    void up(int pointerId, Vec2 screenPosition);
    /// Down and up at one spot (a tap).
    void tap(int pointerId, Vec2 screenPosition);
    /// Delivers the queued reports now, in order.
    void deliver();
    std::size_t pending() const { return queue_.size(); }

private:
    enum class Kind { Down, Move, Up };
    struct Report {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    WidgetSystem& system_;
    std::deque<Report> queue_;
};

class WidgetSystem : public WorldSystem {
public:
    WidgetSystem();

    /// The world's widget system, installed on first use.
    static WidgetSystem& of(World& world);

    /// The screen in pixels (the driver's window or the headless size; default 1920 x 1080).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels);

    PointerInput& pointers() { return input_; }

    /// The top-most widget at a screen point, or nullptr.
    GameObject* widgetAt(World& world, Vec2 screenPosition) const;
    /// The object that takes a press landing on `widget`: itself or its nearest parent with enabled pointer
    /// handlers; nullptr when none has.
    static GameObject* handlerObjectFor(GameObject* widget);

    // --- presses from code: automation scripts and tests -------------------------------------------------
    // These act on the object itself (whatever covers it) with the same checks as a finger: the object must
    // be active and the handlers enabled. Each returns whether any handler received the report.
    /// A press by pointer -1 on `object`'s handlers (or its nearest parent's); held until releaseObject.
    bool pressObject(GameObject& object);
    bool releaseObject(GameObject& object);
    /// Press and release; the click reaches the handlers that took the press.
    bool clickObject(GameObject& object);

    /// A mouse wheel over a screen point: offered to the handlers of the widget there, then of each parent
    /// in turn, until one takes it. Returns whether one did.
    bool scrollAt(World& world, Vec2 screenPosition, float notches);

    // --- delivery (PointerInput calls these) --------------------------------------------------------------
    void fingerDown(World& world, int pointerId, Vec2 position);
    void fingerMove(World& world, int pointerId, Vec2 position);
    void fingerUp(World& world, int pointerId, Vec2 position);
    /// Number of fingers currently down on some widget.
    std::size_t fingersDown() const { return fingers_.size(); }

    void beginFrame(World& world) override;

private:
    struct Finger {
        Vec2 pressPosition, lastPosition;
        Handle<GameObject> hit, pressed;
    };
    PointerEvent eventFor(int pointerId, const Finger& finger, Vec2 position) const;

    Vec2 screenSize_{1920, 1080};
    PointerInput input_;
    World* world_ = nullptr;   // the world that owns this system, learned at install
    std::map<int, Finger> fingers_;
    friend class PointerInput;
};

/// The screen rectangle of a widget object, or nothing when it is not under a canvas.
std::optional<Rect> widgetScreenRect(const GameObject& object);

/// Registers Canvas, RectTransform, Image, Text, Button and Joystick, and the sprite and font loaders.
void registerWidgetComponents();
/// Installs the widget system in `world` (idempotent).
WidgetSystem& installWidgets(World& world);

}   // namespace platform
