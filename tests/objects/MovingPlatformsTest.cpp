// Moving platforms and obstacles: the shuttle, the rising body, the path follower, the spinner and the
// joystick mover, and a real ball riding a platform and meeting a spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/AdvancedObjectMovement.h"
#include "objects/SimpleMovement.h"
#include "objects/SimpleObjectMovement.h"
#include "objects/SimpleRotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Joystick.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Fixed steps of 0.02 s make the times below exact to count: 50 steps are one second, whatever
// frame length the world helper uses by itself.
void steps(testsupport::HeadlessWorld& hw, int n) {
    for (int i = 0; i < n; ++i) hw.world().step(0.02f);
}

// A round is 2 s out, 1 s pause, 2 s back and 1 s pause, so 6 s or 300 steps. The checks fall at 2
// s, 2.9 s and 5 s of the first round.
TEST(SimpleObjectMovementTest, AShuttleReachesItsFarEndPausesAndComesBack) {
    testsupport::HeadlessWorld hw;
    GameObject& platform = hw.world().createObject("Platform");
    platform.transform().setPosition({2, 1, 0});
    auto& move = platform.addComponent<SimpleObjectMovement>();
    move.moveDuration = 2;
    move.waitAfterMoveDuration = 1;
    move.lastLocation = {2, 1, 8};
    steps(hw, 100);   // 2 s
    // The leg of 8 units in 2 s runs at 4 units a second, or 0.08 a step, so a tolerance of 0.09
    // allows one missing step and no more.
    EXPECT_NEAR(platform.transform().position().z, 8, 0.09f) << "at the far end, short of it by under a step";
    steps(hw, 45);
    EXPECT_NEAR(platform.transform().position().z, 8, 0.09f) << "pausing there";
    steps(hw, 105);   // 5 s in all
    EXPECT_NEAR(platform.transform().position().z, 0, 0.09f) << "back at its start";
    // Only x and y are pinned down after the extra rounds; z just has to stay within the leg, so
    // the test does not depend on the exact phase.
    steps(hw, 300 * 3);   // three more rounds: no drift
    Vec3 p = platform.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_GT(p.z, -0.01f);
    EXPECT_LT(p.z, 8.01f);
}

TEST(SimpleObjectMovementTest, OtherTypesAndALegOfNoTimeStandStill) {
    struct Row {
        const char* what;
        int type;
        float moveDuration;
    };
    const Row rows[] = {{"type 3", 3, 2}, {"type 0", 0, 2}, {"no leg time", 1, 0}, {"negative leg time", 1, -2}};
    for (const Row& r : rows) {
        testsupport::HeadlessWorld hw;
        GameObject& platform = hw.world().createObject("Platform");
        auto& move = platform.addComponent<SimpleObjectMovement>();
        move.type = r.type;
        move.moveDuration = r.moveDuration;
        move.waitAfterMoveDuration = 0.5f;
        move.lastLocation = {0, 0, 8};
        // The climb speed is set on purpose: a type that wrongly used it would rise visibly in the
        // 4 s that follow.
        move.simpleSpeed = {0, 1, 0};
        steps(hw, 200);
        EXPECT_EQ(platform.transform().position(), Vec3::zero()) << r.what;
    }
}

TEST(SimpleObjectMovementTest, ARisingBodyClimbsEverFaster) {
    testsupport::HeadlessWorld hw;
    GameObject& lava = hw.world().createObject("Lava");
    auto& move = lava.addComponent<SimpleObjectMovement>();
    move.type = SimpleObjectMovement::kRising;
    move.simpleSpeed = {0.3f, 0.5f, 0};
    hw.frames(1);
    hw.seconds(1);
    EXPECT_NEAR(move.simpleSpeed.y, 0.5f, 1e-5);
    EXPECT_GT(lava.transform().position().x, 0.25f) << "the scene's horizontal part moves it until the first speed-up";
    // The extra 0.05 s takes the clock safely past the 2 s mark, so the check does not hang on
    // which frame the speed-up falls in. The later checks keep this margin.
    hw.seconds(1.05);
    EXPECT_NEAR(move.simpleSpeed.y, 0.51f, 1e-5) << "after 2 s";
    EXPECT_EQ(move.simpleSpeed.x, 0) << "the speed-up keeps only the climb";
    hw.seconds(18);
    EXPECT_NEAR(move.simpleSpeed.y, 0.6f, 1e-4) << "after 20 s";
    // The tower event slows it by writing a lower climb; the speed-ups go on from there.
    move.simpleSpeed = {0, 0.1f, 0};
    // The clock passes 22 s here, which brings exactly one more gain: 0.1 becomes 0.11.
    hw.seconds(2);
    EXPECT_NEAR(move.simpleSpeed.y, 0.11f, 1e-4);
    float y = lava.transform().position().y;
    steps(hw, 50);
    // This second runs from about 22 to 23 s, before the next gain is due, so the speed is
    // constant. The tolerance is a tenth of the distance.
    EXPECT_NEAR(lava.transform().position().y - y, 0.11f, 0.011f) << "climbs at its speed";
}

/// A path follower at the origin with the given points, moves of 1 s and pauses of 0.5 s.
struct PathFollower {
    // The settings are written before the first step, so the component sees them from its first
    // update. The caller runs the time itself through hw.
    explicit PathFollower(std::vector<Vec3> path, float moveDuration = 1, bool working = true) {
        GameObject& o = hw.world().createObject("Lift");
        move = &o.addComponent<AdvancedObjectMovement>();
        move->MovementPath = std::move(path);
        move->eachMoveDuration = moveDuration;
        move->eachMoveWaitDuration = 0.5f;
        move->isWorking = working;
        object = &o;
    }
    Vec3 at() const { return object->transform().position(); }
    testsupport::HeadlessWorld hw;
    GameObject* object;
    AdvancedObjectMovement* move;
};

TEST(AdvancedObjectMovementTest, FollowsAClosedPathAimingEachMoveFromWhereItIs) {
    // The start at the origin is not a point of the path. The first move therefore leads from the
    // origin to the first point, while in later rounds that point is reached from the third.
    PathFollower f({{0, 0, 4}, {4, 0, 4}, {4, 2, 0}});
    steps(f.hw, 50);
    EXPECT_NEAR(Vec3::distance(f.at(), {0, 0, 4}), 0, 0.09f);
    // Each further 75 steps are a pause of 0.5 s and a move of 1 s. The tolerance grows to 0.15
    // because the legs get longer: the last one is 6 units, or 0.12 a step.
    steps(f.hw, 75);   // the pause, then the next move
    EXPECT_NEAR(Vec3::distance(f.at(), {4, 0, 4}), 0, 0.15f);
    steps(f.hw, 75);
    EXPECT_NEAR(Vec3::distance(f.at(), {4, 2, 0}), 0, 0.15f);
    steps(f.hw, 75);   // after the last point it heads for the first
    EXPECT_NEAR(Vec3::distance(f.at(), {0, 0, 4}), 0, 0.15f);
    // The index names the point being headed for or just reached, and wraps from 2 to 0 after the
    // third point.
    EXPECT_EQ(f.move->pathIndex, 0);
    steps(f.hw, 75 * 30);   // ten rounds: each move aims afresh, so the shortfalls do not add up
    float nearest = 1e9f;
    // Looks at every step of one whole round (3 times 75) and keeps the closest approach, because
    // after ten rounds the exact step of arrival may have shifted.
    for (int i = 0; i < 75 * 3; ++i) {
        steps(f.hw, 1);
        nearest = std::min(nearest, Vec3::distance(f.at(), {4, 2, 0}));
    }
    EXPECT_LT(nearest, 0.1f) << "the eleventh round still reaches the third point";
}

TEST(AdvancedObjectMovementTest, DegeneratePathsHaveADefinedStand) {
    struct Row {
        const char* what;
        std::vector<Vec3> path;
        float moveDuration;
        bool working;
        Vec3 endsAt;
    };
    const Row rows[] = {
        // One point: it goes there, then keeps pausing and re-aiming at the same point without moving.
        {"one point", {{3, 0, 0}}, 1, true, {3, 0, 0}},
        {"no points", {}, 1, true, {0, 0, 0}},
        {"switched off", {{3, 0, 0}}, 1, false, {0, 0, 0}},
        {"moves of no time", {{3, 0, 0}, {0, 0, 3}}, 0, true, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        PathFollower f(r.path, r.moveDuration, r.working);
        steps(f.hw, 500);
        // The longest move here is 3 units in 1 s, or 0.06 a step, so 0.07 again allows for one
        // step of shortfall.
        EXPECT_NEAR(Vec3::distance(f.at(), r.endsAt), 0, 0.07f) << r.what;
        // A move time of 0 used as a divisor would give an infinite or undefined position, which
        // this check names directly.
        EXPECT_TRUE(std::isfinite(f.at().x)) << r.what;
    }
}

TEST(SimpleRotationTest, SpinsAboutItsOwnChosenAxes) {
    testsupport::HeadlessWorld hw;
    GameObject& spinner = hw.world().createObject("Spinner");
    spinner.transform().setEulerAngles({0, 0, 90});   // lying on its side: own y is the world's -x
    auto& spin = spinner.addComponent<SimpleRotation>();
    spin.rotationSpeed = 90;
    spin.yRotation = true;
    // Both directions are taken before the turn, as the reference for what must stay (up) and what
    // must swing by 90 degrees (forward).
    const Vec3 up = spinner.transform().up(), forward = spinner.transform().forward();
    steps(hw, 50);
    EXPECT_NEAR(Vec3::dot(spinner.transform().up(), up), 1, 1e-4) << "turning about its own y keeps it";
    EXPECT_NEAR(Vec3::dot(spinner.transform().forward(), forward), 0, 1e-3) << "a quarter turn a second";
    // The dot product of 0 above would accept a quarter turn either way. The cross product of up
    // and forward fixes the sense of the turn.
    EXPECT_NEAR(Vec3::dot(spinner.transform().forward(), Vec3::cross(up, forward)), 1, 1e-3);
}

// Rushing at 10 needs three things at once: the button held, the stamina bar not tired and a rush
// available. Each of the other rows lacks at least one of them and must walk at 8.
TEST(SimpleMovementTest, MovesFromTheStickInItsOwnAxesAndRushesOnlyWithStamina) {
    struct Row {
        const char* what;
        bool pressed, tired, active;
        float speed;
    };
    const Row rows[] = {
        {"walking", false, false, true, 8},
        {"rushing", true, false, true, 10},
        {"rush held but tired", true, true, true, 8},
        {"rush held, no rush available", true, false, false, 8},
    };
    for (const Row& r : rows) {
        testsupport::HeadlessWorld hw;
        GameObject& o = hw.world().createObject("Mover");
        o.transform().setEulerAngles({0, 90, 0});   // own forward is the world's +x
        auto& body = o.addComponent<Rigidbody>();
        body.useGravity = false;
        auto& stamina = o.addComponent<StaminabarComponent>();
        auto& mover = o.addComponent<SimpleMovement>();
        auto& stick = hw.world().createObject("Stick").addComponent<Joystick>();
        auto& rush = hw.world().createObject("Rush").addComponent<Joybutton>();
        mover.joystick = stick;
        mover.joybutton = rush;
        // One frame passes before the flags are set, so that the components' start-up cannot
        // overwrite the row's values.
        hw.frames(1);
        stamina.isTired = r.tired;
        stamina.actived = r.active;
        rush.Pressed = r.pressed;
        stick.setAxes(0, 1);
        // The mover faces +x, so the z part of this velocity is a sideways push. Left alone it
        // would carry the body up to 3 units off its line within the second.
        body.setVelocity({3, 0, 3});
        Vec3 from = o.transform().position();
        steps(hw, 1);
        stamina.isTired = r.tired;   // the stamina bar's own update may not undo the row
        stamina.actived = r.active;
        steps(hw, 49);
        EXPECT_EQ(mover.speed, r.speed) << r.what;
        Vec3 moved = o.transform().position() - from;
        // After 1 + 49 steps exactly one second has passed, so the distance equals the speed. A
        // tolerance of 0.3 keeps 8 and 10 well apart.
        EXPECT_NEAR(moved.x, r.speed, 0.3f) << r.what << ": a second along its own forward";
        EXPECT_NEAR(moved.z, 0, 0.05f) << r.what << ": the body's sideways push is cleared";
        EXPECT_TRUE(mover.isMoving);
    }
}

// ====================================================================================== with physics =====

/// A ball of radius 0.5 resting on a kinematic platform (4 × 0.5 × 4, its top at y = 0) and the platform's
/// shuttle along `leg`.
struct Ride {
    // The platform is centred at y = -0.25 with a height of 0.5, which puts its top at y = 0 and
    // lets the ball start in contact at y = 0.5. The ground lies far below, so a ball that leaves
    // the platform keeps falling during the test.
    Ride(Vec3 leg, float frameRate) : frame(1.0f / frameRate) {
        World& w = hw.world();
        GameObject& ground = w.createObject("Ground Far Away");
        ground.transform().setPosition({0, -40, 0});
        ground.addComponent<BoxCollider>().size = {100, 1, 100};
        platform = &w.createObject("Platform");
        platform->transform().setPosition({0, -0.25f, 0});
        platform->transform().setLocalScale({4, 0.5f, 4});   // a stretched platform: the rider keeps its size
        auto& body = platform->addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        platform->addComponent<BoxCollider>();
        move = &platform->addComponent<SimpleObjectMovement>();
        move->moveDuration = 2;
        move->waitAfterMoveDuration = 0.5f;
        // The shuttle's far end is a position and not an offset, so the leg is added to where the
        // platform stands.
        move->lastLocation = Vec3{0, -0.25f, 0} + leg;
        ball = &w.createObject("Player");
        ball->transform().setPosition({0, 0.5f, 0});
        ballBody = &ball->addComponent<Rigidbody>();
        ball->addComponent<SphereCollider>();
    }
    // Advances in whole frames until the time is reached, so a run may overshoot by up to one
    // frame.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += frame) hw.world().step(frame);
    }
    /// The ball's offset from the platform's centre, world axes.
    Vec3 offset() const { return ball->transform().position() - platform->transform().position(); }
    testsupport::HeadlessWorld hw;
    float frame;
    GameObject* platform;
    GameObject* ball;
    Rigidbody* ballBody;
    SimpleObjectMovement* move;
};

// A round lasts 5 s: two legs of 2 s and two pauses of 0.5 s. Each leg is played at 60 and 30 Hz,
// because the longer frame moves the platform twice as far under the ball in one go.
TEST(MovingPlatformTest, ABallRestingOnAPlatformRidesWithItWithoutSlidingJitterOrSinking) {
    struct Row {
        const char* what;
        Vec3 leg;
    };
    const Row rows[] = {{"across", {6, 0, 0}}, {"up and down", {0, 4, 0}}, {"diagonally down", {3, -3, 3}}};
    for (const Row& r : rows) {
        for (float rate : {60.0f, 30.0f}) {
            Ride ride(r.leg, rate);
            ride.run(0.5);   // settle and board
            // The parent is followed on the next line, so a ball that was not picked up has to end
            // the test here.
            ASSERT_NE(ride.ball->transform().parent(), nullptr) << r.what << " at " << rate << " Hz: carried";
            EXPECT_EQ(ride.ball->transform().parent()->gameObject().name, "Carrier");
            const Vec3 start = ride.offset();
            float worstSlide = 0, worstHeight = 0, worstJitter = 0;
            // Two whole rounds, the platform reversing twice with the ball on it.
            for (double t = 0; t < 10; t += ride.frame) {
                ride.hw.world().step(ride.frame);
                Vec3 o = ride.offset();
                worstSlide = std::max(worstSlide, std::hypot(o.x - start.x, o.z - start.z));
                // The ball's centre belongs 0.75 above the platform's: 0.25 to the top plus the
                // radius of 0.5. Both sinking in and lifting off count as error.
                worstHeight = std::max(worstHeight, std::fabs(o.y - 0.75f));
                // The platform itself climbs at 2 units a second on the vertical leg, above the
                // limit of 0.5. The body's velocity must therefore hold only the ball's own motion
                // and not the platform's.
                worstJitter = std::max(worstJitter, std::fabs(ride.ballBody->velocity().y));
            }
            EXPECT_LT(worstSlide, 0.05f) << r.what << " at " << rate << " Hz: slid";
            EXPECT_LT(worstHeight, 0.03f) << r.what << " at " << rate << " Hz: sank in or lifted off";
            EXPECT_LT(worstJitter, 0.5f) << r.what << " at " << rate << " Hz: bounced";
            Vec3 s = ride.ball->transform().lossyScale();
            // The product is the ball's volume factor. If it inherited the platform's scale of 4,
            // 0.5 and 4, this would be 8 instead of 1.
            EXPECT_NEAR(s.x * s.y * s.z, 1, 1e-3) << "the rider keeps its size under a stretched platform";
        }
    }
}

TEST(MovingPlatformTest, RollingOffLeavesTheBallUnparentedWhereItIs) {
    Ride ride({0, 0, 6}, 60);
    ride.run(0.5);
    ASSERT_NE(ride.ball->transform().parent(), nullptr);
    // The platform reaches 2 units to each side, so at 6 units a second the ball is over the edge
    // after about a third of a second. The platform moves along z, across the roll.
    ride.ballBody->setVelocity({6, 0, 0});   // off the side
    ride.run(1.5);
    EXPECT_EQ(ride.ball->transform().parent(), nullptr);
    EXPECT_LT(ride.ball->transform().position().y, 0) << "falling from where it left";
    // Beyond x = 2 the ball is past the edge, so unparenting has not put it back at the platform
    // or the origin.
    EXPECT_GT(ride.ball->transform().position().x, 2);
    int carriers = 0;
    ride.hw.world().forEachObject([&](GameObject& g) { carriers += g.name == "Carrier"; });
    EXPECT_EQ(carriers, 0) << "an empty carrier goes with its rider";
}

// The bar starts along x and the ball waits on z, so the bar reaches it after about a quarter
// turn, or 0.5 s. At 2 units out the bar moves at about 6.3 units a second, fast enough to pass
// into the ball if contacts were handled late.
TEST(MovingPlatformTest, ASpinnerPushesTheBallAwayAsASolid) {
    testsupport::HeadlessWorld hw;
    World& w = hw.world();
    GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {40, 1, 40};
    // A bar 6 long sweeping round the origin at half a turn a second; the ball waits 2 units out.
    GameObject& bar = w.createObject("Spinner");
    bar.transform().setPosition({0, 0.5f, 0});
    auto& body = bar.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    bar.addComponent<BoxCollider>().size = {6, 1, 0.4f};
    auto& spin = bar.addComponent<SimpleRotation>();
    spin.rotationSpeed = 180;
    spin.yRotation = true;
    GameObject& ball = w.createObject("Player");
    ball.transform().setPosition({0, 0.5f, 2});
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>();
    float deepest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        hw.frames(1);
        // How deep the ball is inside the bar, in the bar's own axes.
        Vec3 local = bar.transform().inverseTransformPoint(ball.transform().position());
        // The bar's half extents are 3 and 0.2, so these are the distances from its end and from
        // its face. A ball centre at local z = 0.6 is 0.4 from the face, and with a radius of 0.5
        // it is 0.1 deep.
        float alongBar = std::fabs(local.x) - 3, across = std::fabs(local.z) - 0.2f;
        // Counted only while the ball's centre lies within the bar's length; past the end, the
        // distance to the long face says nothing about contact.
        if (alongBar < 0) deepest = std::max(deepest, 0.5f - across);
    }
    EXPECT_LT(deepest, 0.15f) << "the ball never sinks into the bar";
    // Without this check, a bar that passed by without touching the ball would also satisfy the
    // depth limit.
    EXPECT_GT(Vec3::distance(ball.transform().position(), {0, 0.5f, 2}), 1) << "it was pushed away";
}

}   // namespace
