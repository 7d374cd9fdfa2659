// A platform that follows a closed path: it moves to each point of `MovementPath` in `eachMoveDuration`
// seconds, pauses `eachMoveWaitDuration`, and heads for the next, the first again after the last. Each move
// aims from where the platform actually is, so shortfalls do not add up. Carries whatever rests on it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class AdvancedObjectMovement : public platform::Behaviour {
public:
    /// World positions visited in turn. An empty path leaves the platform standing where it is.
    std::vector<platform::Vec3> MovementPath;
    /// Seconds of each move. At or below 0 a move has no speed: the platform stands and only pauses.
    float eachMoveDuration = 0;
    float eachMoveWaitDuration = 0;
    /// Moves only while true; the scene may switch it off to hold the platform in place.
    bool isWorking = true;
    platform::Vec3 unitMovement;
    int pathIndex = 0;
    float currDuration = 0;
    float currWaitDuration = 0;

    static void declareFields(platform::Fields<AdvancedObjectMovement>& f);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionExit(const platform::Collision& collision) override;

private:
    /// The velocity that reaches the point at pathIndex from here in one move.
    platform::Vec3 aimAtPoint() const;
};

}   // namespace tollivex
