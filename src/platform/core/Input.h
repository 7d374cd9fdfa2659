// Keys and buttons by name, as the drivers and automation scripts report them.
//
// Names are lower case: "w", "a", "s", "d", "up", "down", "left", "right", "i", "j", "k", "l", "space",
// "left shift", "escape", and gamepad buttons as "pad a", "pad rb". A driver (or a script's `key` command)
// reports changes with setKey between frames; the edges (pressed this frame, released this frame) belong to
// the next frame that begins, and last that one frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class Input {
public:
    /// Reports a key as held or released; repeated reports of the same state change nothing.
    static void setKey(std::string_view name, bool down);
    /// True while the key is held.
    static bool getKey(std::string_view name);
    /// True in the frame in which the key went down.
    static bool getKeyDown(std::string_view name);
    /// True in the frame in which the key came up.
    static bool getKeyUp(std::string_view name);
    /// Releases everything (focus lost, a scene reset in tests).
    static void releaseAll();
    /// Called by the world at the start of each frame: the edges of the last frame end.
    static void beginFrame();
    /// True for the names listed above (scripts refuse others).
    static bool isKnownKey(std::string_view name);
};

}   // namespace platform
