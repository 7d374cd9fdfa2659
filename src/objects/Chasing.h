// What the two chasers (SimpleAIComponent, TurtleAIScript) share: finding the ball, the event speed-up, the
// distance they judge by and the way they step towards their target.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace tollivex::chasing {

/// Until `target` is set: looks for the object named "Player" every 0.2 s of game time. Runs inside the
/// chaser that owns `target`, so it ends with it.
platform::Routine searchForPlayer(platform::Handle<platform::GameObject>& target);

/// Adds `rate` to `speed` at once and again every 5 s of game time, forever. `rate` is the value when the
/// sequence started: a later change of the chaser's speedRate does not reach it.
platform::Routine speedUp(float& speed, float rate);

/// The straight-line distance less the height difference: a target above or below counts as nearer than it
/// is on the ground, by the full height.
float chaseDistance(const platform::Transform& enemy, const platform::Transform& target);

/// Turns the enemy about the vertical axis only to face the target and moves it along its own forward by
/// vertical × speed × dt, directly (not through forces); vertical is 1 while distance > 0.2, else 0.
void stepTowards(platform::Transform& enemy, const platform::Transform& target, float distance, float speed, float dt,
                 float& vertical);

}   // namespace tollivex::chasing
