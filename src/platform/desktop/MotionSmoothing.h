// Bodies drawn between their physics steps, so nothing judders at any display rate.
//
// Physics steps every 0.02 s while the screen shows frames of 1/60 or 1/120 s: drawn where the last step left
// it, a ball would stand still in some frames and jump in others. This system keeps the poses of every
// rigid body at the last two steps and gives the renderer, for the frame it draws, each body's pose part of
// the way from the one to the other (the part of a step the world's clock has run past the last step). Only
// the picture moves: transforms, bodies and game code keep the simulated poses, so play and replays are the
// same with or without it. What hangs below a body is drawn with it; a camera drawn with an object
// (Camera::drawnWith) follows that object's drawn pose, so the ball it chases stays where it should on screen.
//
// A body that moved more than kJump in one step was put there (a respawn, a teleport) and is drawn where it
// is, not swept across the level.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace platform {

class MotionSmoothing final : public WorldSystem {
public:
    static constexpr float kJump = 2.0f;   // metres in one step; the ball's top speed covers well under one

    /// How one subtree is drawn: a point p of it at drawnPivot + turn * (p - rawPivot), a rotation q at turn * q.
    struct Correction {
        Vec3 rawPivot, drawnPivot;
        Quat turn = Quat::identity();
        Vec3 point(Vec3 p) const { return drawnPivot + turn * (p - rawPivot); }
        Quat rotation(Quat q) const { return turn * q; }
        Vec3 shift() const { return drawnPivot - rawPivot; }
    };

    void physicsStep(World& world, float dt) override;
    void sceneLoading(World&, std::string_view) override;

    /// Works out this frame's corrections from the world's clock; call once before drawing a frame.
    void prepare(const World& world);
    /// The correction of the nearest body at or above `t`, or nullptr when it is drawn as it is.
    const Correction* correctionFor(const Transform& t) const;

private:
    struct Track {
        Handle<GameObject> object;   // the body's object: a new object at an old address starts afresh
        Vec3 previous, current;
        Quat previousTurn, currentTurn;
    };
    std::unordered_map<const Transform*, Track> tracks_;
    std::unordered_map<const Transform*, Correction> corrections_;
};

}   // namespace platform
