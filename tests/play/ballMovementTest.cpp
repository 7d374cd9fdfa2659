// The ball's movement: input relative to the camera, the speed cap, rush with stamina, jumps, the wall mode.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "play/BallPlayWorld.h"

using namespace platform;
using namespace tollivex;
using playtest::BallOptions;
using playtest::BallPlayWorld;

namespace {

// Tests the ball's movement on two levels: the pure vector functions with tables of input and
// result, then a whole ball in a physics world. In the world tests a stick, button or key is set,
// frames run, and the body's velocity shows what came of it. Wall mode swaps the axes throughout:
// with GravityChanged set, the ground lies along +z, jumps go along -z, and the stick steers in
// the x-y plane.
constexpr float kEps = 1e-4f;

// Compares axis by axis with the row's text in the message, so a failure in a table tells both the
// row and the axis.
void expectVec(Vec3 got, Vec3 want, const char* what, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

TEST(ballMovementTest, StickInputKeepsItsStrengthAndFollowsTheCameraHeading) {
    const float d = std::sqrt(0.5f);
    struct Row {
        const char* what;
        Vec2 stick;
        Quat camera;
        bool wall;
        Vec3 want;
    };
    // (1, 1) has length 1.41 and is cut to 0.707 on each axis, while 0.5 is already below 1 and
    // stays. At a pitch of 70 degrees the flattened forward direction would be only cos 70 = 0.34
    // long, so the result has to get its strength back from the stick.
    const Row rows[] = {
        {"full diagonal is cut to length 1", {1, 1}, Quat::identity(), false, {d, 0, d}},
        {"half deflection keeps 0.5", {0, 0.5f}, Quat::identity(), false, {0, 0, 0.5f}},
        {"camera turned a quarter right", {0, 1}, Quat::euler(0, 90, 0), false, {1, 0, 0}},
        {"camera looking steeply down: still along the ground at full strength",
         {0, 1},
         Quat::euler(70, 0, 0),
         false,
         {0, 0, 1}},
        {"steep camera, half deflection sideways", {0.5f, 0}, Quat::euler(80, 180, 0), false, {-0.5f, 0, 0}},
        {"wall mode: the vertical axis steers along y", {0, 1}, Quat::identity(), true, {0, 1, 0}},
        {"wall mode: diagonal cut to 1 in the wall plane", {1, -1}, Quat::identity(), true, {d, -d, 0}},
    };
    for (const Row& r : rows) {
        // The order is fixed: the stick is cut to length first, then turned by the camera, and
        // both calls need the same wall flag.
        Vec3 input = ballMovement::stickInput(r.stick, r.wall);
        expectVec(ballMovement::viewDirection(input, r.camera, r.wall), r.want, r.what);
    }
}

TEST(ballMovementTest, SpeedCapUsesTheWholeVelocitysDirection) {
    struct Row {
        const char* what;
        Vec3 velocity;
        bool wall;
        Vec3 want;
    };
    // The length of (6, -10, 0) is 11.66, so n is 0.514 and the capped x is 2.57, about half the
    // cap of 5.
    const float n = 6 / std::sqrt(136.0f);   // x part of (6, -10, 0) normalised
    const Row rows[] = {
        {"under the cap: untouched", {3, -1, 2}, false, {3, -1, 2}},
        {"level at 10: down to 5", {10, 0, 0}, false, {5, 0, 0}},
        {"falling fast over the limit: slowed well below the cap", {6, -10, 0}, false, {5 * n, -10, 0}},
        {"rising keeps its vertical speed", {0, 6, 8}, false, {0, 6, 0.8f * 5}},
        {"wall mode caps x and y and keeps z", {6, 0, -10}, true, {5 * n, 0, -10}},
        {"wall mode under the cap", {3, 3, 20}, true, {3, 3, 20}},
    };
    // The speed in the movement plane decides whether to cap, so (3, 3, 20) on a wall passes with
    // 4.24. The direction comes from the whole velocity, and the axis across the plane is kept as
    // it was.
    for (const Row& r : rows) expectVec(ballMovement::capSpeed(r.velocity, 5, r.wall), r.want, r.what);
}

/// A ball resting on the ground, the camera behind it looking along +z.
class RollingBall : public ::testing::Test {
protected:
    void SetUp() override {
        lw.ground();
        lw.frames(30);   // settle
    }
    // Leaves y out, so that falls and bounces don't count as rolling speed.
    float planarSpeed() const {
        Vec3 v = lw.body->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    BallPlayWorld lw;
};

TEST_F(RollingBall, StartSetsTheBodyUpFromTheMovement) {
    EXPECT_EQ(lw.body->drag, 0.5f);
    EXPECT_EQ(lw.body->maxAngularVelocity, 25.0f);
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
    EXPECT_EQ(lw.mover->rgb.get(), lw.body);
    EXPECT_EQ(lw.mover->staminabarComponent.get(), lw.stamina);
}

TEST_F(RollingBall, RollsAlongTheCameraHeadingUpToBallSpeed) {
    // The pitch of 30 degrees must not slow the ball; only the turn of 90 may show, as movement
    // along +x.
    lw.camera->transform().setRotation(Quat::euler(30, 90, 0));   // behind the ball, turned to +x
    lw.movementStick->setAxes(0, 1);
    lw.seconds(4);
    Vec3 v = lw.body->velocity();
    EXPECT_GT(v.x, 4.5f);
    EXPECT_NEAR(v.z, 0, 0.3f);
    EXPECT_LE(planarSpeed(), 5.3f) << "capped at the start of each step, pushed during it";
    expectVec(lw.mover->MoveVector, {1, 0, 0}, "MoveVector", 1e-3f);
    EXPECT_EQ(lw.mover->moveSpeed, 5);
}

TEST_F(RollingBall, RushWhileStaminaLastsThenBallSpeedWithoutDust) {
    lw.movementStick->setAxes(0, 1);
    lw.rushBtn->Pressed = true;
    lw.seconds(1.5);
    EXPECT_EQ(lw.mover->moveSpeed, 10);
    EXPECT_TRUE(lw.dustFx->isPlaying());
    EXPECT_GT(planarSpeed(), 7);
    // 3 s in all, more than the 2.5 s that a full bar lasts.
    lw.seconds(1.5);   // 2.5 s of rush used up: tired
    ASSERT_TRUE(lw.stamina->isTired);
    // Gives the body time to come down from rush speed to the lower cap.
    lw.seconds(0.5);
    EXPECT_EQ(lw.mover->moveSpeed, 5);
    EXPECT_FALSE(lw.dustFx->isPlaying());
    EXPECT_LE(planarSpeed(), 5.3f) << "capped at the start of each step, pushed during it";
}

TEST_F(RollingBall, LeftShiftRushesAndDrainsLikeTheButton) {
    lw.movementStick->setAxes(0, 1);
    Input::setKey("left shift", true);
    lw.seconds(1);
    // Key state is global, so it is released before the checks and can't leak into another test.
    Input::releaseAll();
    EXPECT_EQ(lw.mover->moveSpeed, 10);
    // A full bar is 0.4 and lasts 2.5 s, so one second costs 0.16.
    EXPECT_NEAR(lw.staminaImg->fillAmount(), 0.4f - 0.16f, 0.01f);
}

TEST_F(RollingBall, NoRushWithoutRushDuration) {
    lw.stamina->actived = false;
    lw.movementStick->setAxes(0, 1);
    lw.rushBtn->Pressed = true;
    lw.seconds(2);
    EXPECT_EQ(lw.mover->moveSpeed, 5);
    EXPECT_FALSE(lw.dustFx->isPlaying());
}

TEST_F(RollingBall, JumpsOnlyFromTheGroundAndAgainWhileHeld) {
    lw.jumpBtn->Pressed = true;
    lw.frames(2);
    EXPECT_GT(lw.body->velocity().y, 5);
    lw.seconds(0.3);
    EXPECT_GT(lw.ball->transform().position().y, 1.0f) << "in the air";
    float vy = lw.body->velocity().y;
    lw.frames(1);
    EXPECT_LT(lw.body->velocity().y, vy) << "no jump in the air";
    // Still held: it jumps again each time it lands.
    int jumps = 0;
    float last = lw.body->velocity().y;
    // A jump at 6 is back on the ground after about 1.2 s, so the 180 frames hold at least two
    // landings.
    for (int i = 0; i < 180; ++i) {
        lw.frames(1);
        float now = lw.body->velocity().y;
        // Counts only the frame in which the speed crosses 5 upward; a jump that stays above 5 for
        // several frames is still one jump.
        if (now > 5 && last < 5) ++jumps;
        last = now;
    }
    EXPECT_GE(jumps, 2);
}

TEST_F(RollingBall, JumpItBouncesWithoutAGroundTest) {
    lw.body->setVelocity({2, -3, 1});
    lw.mover->jumpIt();
    // The upward speed replaces the fall of -3 and is not added to it, which would give 3; x and z
    // pass through.
    expectVec(lw.body->velocity(), {2, 6, 1}, "bounce");
}

TEST(ballMovementWallTest, OnAWallTheGroundIsAlongPlusZAndJumpsGoAlongMinusZ) {
    BallPlayWorld lw({.spawn = {0, 5, 0}});
    // The wall's face toward the ball is at z = 0.5, so the ball at z = 0 touches it.
    lw.ground({0, 5, 1}, {50, 50, 1});
    lw.mover->GravityChanged = true;
    lw.frames(1);
    // Turned after the first frame, so that nothing the start does to gravity can undo it.
    Physics::setGravity({0, 0, 9.81f});   // the generator turns the world as the ball's rules do
    lw.seconds(0.5);
    lw.jumpBtn->Pressed = true;
    lw.frames(2);
    EXPECT_LT(lw.body->velocity().z, -5) << "jump off the wall along -z";
    EXPECT_NEAR(lw.body->velocity().y, 0, 0.5f);

    // Far from the wall the ground test finds nothing along +z: no jump.
    lw.jumpBtn->Pressed = false;
    // The button is up while the ball is moved, so the press that follows is a new one made far
    // from the wall.
    lw.seconds(0.3);
    lw.ball->transform().setPosition({0, 5, -10});
    lw.body->setVelocity({0, 0, 0});
    lw.jumpBtn->Pressed = true;
    lw.frames(2);
    // Gravity pulls along +z, so the speed can only grow from 0; a jump would have made it clearly
    // negative.
    EXPECT_GE(lw.body->velocity().z, 0);
}

TEST(ballMovementWallTest, WallModeSteersUpTheWallWithTheStick) {
    // Without gravity the stick is the only thing that moves the ball, so the speed along y is all
    // its doing.
    BallPlayWorld lw({.spawn = {0, 5, 0}, .gravity = false});
    lw.mover->GravityChanged = true;
    lw.movementStick->setAxes(0, 1);
    lw.seconds(1);
    Vec3 v = lw.body->velocity();
    EXPECT_GT(v.y, 3);
    EXPECT_NEAR(v.x, 0, 0.1f);
    EXPECT_NEAR(v.z, 0, 0.1f);
}

}   // namespace
