// One frame of the player's raw input, as the drivers see it and as replays store it.
//
// The desktop driver fills one from SDL (touch, mouse, keyboard, gamepad); a replay gives them back. Controls
// turns it into widget presses, so a recorded play and a live one go through the same path.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// The control keys, as bits of ControlFrame::keys. Values are stored in replays: only append.
enum ControlKey : std::uint16_t {
    kKeyMoveUp = 1u << 0,      // W, Up arrow
    kKeyMoveDown = 1u << 1,    // S, Down arrow
    kKeyMoveLeft = 1u << 2,    // A, Left arrow
    kKeyMoveRight = 1u << 3,   // D, Right arrow
    kKeyLookUp = 1u << 4,      // I
    kKeyLookDown = 1u << 5,    // K
    kKeyLookLeft = 1u << 6,    // J
    kKeyLookRight = 1u << 7,   // L
    kKeyJump = 1u << 8,        // Space, gamepad A
    kKeyRush = 1u << 9,        // Left Shift, gamepad right shoulder
    kKeyBack = 1u << 10,       // Esc, gamepad B or Start
    kKeyConfirm = 1u << 11,    // Return, the keypad's Enter
};
constexpr std::uint16_t kKnownKeys = (1u << 12) - 1;

/// The control key that a key of Input's names (platform/core/Input.h) stands for, or 0: how a script's `key`
/// command reaches the same controls as the window's keyboard.
std::uint16_t controlKeyNamed(std::string_view inputName);

/// A finger (or the mouse, pointer 0) going down, moving or coming up, in screen pixels (top-left origin).
struct PointerReport {
    enum Kind : std::uint8_t { Down = 0, Move = 1, Up = 2 };
    Kind kind = Down;
    std::int32_t pointerId = 0;
    Vec2 position;
    bool operator==(const PointerReport&) const = default;
};

enum class FocusChange : std::uint8_t { None = 0, Lost = 1, Gained = 2 };

struct ControlFrame {
    float dt = 1.0f / 60.0f;      // real seconds this frame simulates
    std::uint16_t keys = 0;       // ControlKey bits held during the frame
    Vec2 moveAxes;                // gamepad left stick, each axis in [-1, 1], up positive
    Vec2 lookAxes;                // gamepad right stick or a right-button mouse drag, same range
    Vec2 screenSize{1280, 720};   // drawable pixels; widgets are laid out for this size
    FocusChange focus = FocusChange::None;
    std::vector<PointerReport> pointers;   // in the order they happened
    // The mouse wheel this frame: notches turned away from the player (positive) or towards them, and where
    // the pointer stood. Replays do not keep it (a list's scroll changes no play).
    float wheel = 0;
    Vec2 wheelAt;

    bool operator==(const ControlFrame&) const = default;
};

}   // namespace platform
