// The headless driver: the same simulation without a window, at a fixed frame time of 1/60 s.
#pragma once

#include "app/CommandLine.h"

namespace tollivex {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

/// Runs the game as the command line says; returns the process exit status.
int runHeadless(const CommandLine& cl);

} // namespace tollivex
