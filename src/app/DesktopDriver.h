// The window driver: the game in an SDL2 window with the OpenGL renderer, sound, touch, mouse, keyboard and
// gamepads. Also takes screenshots (--screenshot), records (--record) and replays (--replay).
#pragma once

#include "app/CommandLine.h"

namespace tollivex {

/// Frames per second the window never goes beyond, v-sync or not.
constexpr double kFrameCap = 120.0;

/// Runs the game in a window; returns the process exit status. Without a display it says so in one line,
/// with how to play headless, and returns 0 (1 when a screenshot was asked for).
int runDesktop(const CommandLine& cl);

}   // namespace tollivex
