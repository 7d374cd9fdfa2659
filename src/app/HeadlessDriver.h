// The headless driver: the same simulation without a window, at a fixed frame time of 1/60 s.
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/input/Replay.h"

namespace tollivex {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

/// The game's options as the command line gives them; makes the data folder and, with --fresh, empties it
/// of the game's own files. Both drivers start through this.
GameOptions prepareGame(const CommandLine& cl);

/// Whether the game's first scene (--scene or a replay's) exists; if not, says so in one line on stderr.
bool firstSceneExists(Game& game);

/// Reads the --replay file when there is one. False (the reason printed) for a file that cannot be played;
/// a replay cut off by a crash is played as far as it goes, with a warning.
bool readReplayArgument(const CommandLine& cl, std::optional<platform::Replay>& replay);

/// Runs the game as the command line says; returns the process exit status.
int runHeadless(const CommandLine& cl);

}   // namespace tollivex
