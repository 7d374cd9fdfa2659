// Turns a frame of raw input into what the widgets see.
//
// Pointer reports go to the widget system as they are. Keys and sticks press the widgets bound to their role
// (see InputBinding) with virtual fingers, one per role: the movement keys and the left stick drag a finger
// on the "move" joystick, IJKL and the right stick (or a right-button drag) one on the "look" joystick,
// Space and Left Shift hold a finger on "jump" and "rush". Esc taps the top-most "back" widget; with none on
// screen, the Application's back listeners hear it. Return taps the top-most "confirm" widget (a dialog's
// answer), and so does Space while one is on screen: then Space does not jump, not even while it stays held
// after the dialog has gone. A finger already on a joystick keeps it: keys do not take
// a stick away from a thumb.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/input/ControlFrame.h"
#include "platform/input/InputBinding.h"

namespace platform {

/// Pointer ids of the virtual fingers: this base plus the role's number. Real fingers stay below it.
constexpr std::int32_t kVirtualFingerBase = 1'000'000;

class Controls {
public:
    /// Runs when the focus is lost, after the Application's focus listeners (the game flushes its stores).
    std::function<void()> onFocusLost;

    /// Queues `frame`'s input for phase 1 of the world's next step, and reports focus changes at once.
    /// Call once per frame, right before World::step.
    void apply(World& world, const ControlFrame& frame);

    /// The top-most active, enabled widget bound to `role` (highest canvas order, then the later one), or
    /// nullptr.
    static GameObject* boundWidget(World& world, InputRole role);

private:
    static constexpr std::size_t kRoles = 6;
    using Bound = std::array<GameObject*, kRoles>;   // the bound widget of each role, or nullptr
    static Bound findBound(World& world);

    struct VirtualFinger {
        bool down = false;
        Handle<GameObject> target;   // the bound widget it went down on
        Vec2 at;                     // where it is now, screen pixels
    };
    void steer(World& world, const Bound& bound, InputRole role, Vec2 axes);
    void hold(World& world, const Bound& bound, InputRole role, bool held);
    void lift(World& world, InputRole role);

    std::array<VirtualFinger, kRoles> fingers_{};
    std::uint16_t lastKeys_ = 0;
    bool spaceAnswered_ = false;   // Space tapped a confirm widget and has not been released since
};

}   // namespace platform
