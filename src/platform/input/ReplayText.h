// Replays written by hand: a text of timed stick and key holds, turned into a replay file. Level authors use
// it to prove a level can be finished by input alone (tools: `tollivex-replay compile play.txt play.tvxr`).
//
//   # comments and blank lines are ignored
//   seed 7                    the game's random seed (default 0)
//   today 2026-06-15          the calendar date (default: none fixed)
//   scene level 1-1           the first scene (default "startup"; the rest of the line is the name)
//   screen 1920 1080          the screen the widgets are laid out for (default 1920 x 1080)
//   wait 1.5                  seconds of frames with nothing held
//   hold 2 move 0 1 look -0.5 0 keys rush jump
//                             seconds of frames holding sticks (x y, each -1..1) and keys
//   tap 960 540               one frame: a finger goes down and up at a screen point
//   focus lost | focus gained one frame with that focus change
//
// Key names: up down left right lookup lookdown lookleft lookright jump rush back. Frames are 1/60 s; a
// duration is rounded to whole frames (at least one).
#pragma once

#include <optional>
#include <string>

#include "platform/input/Replay.h"

namespace platform {

/// Turns the text into a replay; on a bad line returns nothing and `error` names the line and the problem.
std::optional<Replay> compileReplayText(const std::string& text, std::string& error);
/// One line per frame, for reading a replay: "frame 12 dt 0.016667 keys jump move 0 1 look 0 0 ...".
std::string describeReplay(const Replay& replay);

}   // namespace platform
