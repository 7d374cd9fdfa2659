// Bodies: forces and drag, gravity (per body and for the world), angular limits, kinematic bodies, and the
// two-way sync between transforms and the simulation.
#include <cmath>

#include "PhysicsScene.h"

using namespace physicstest;

namespace {
// Matches the 0.02f that steps() passes to world.step. The expected values below are worked out
// from it, so the two have to change together.
constexpr float kDt = 0.02f;
}

TEST_F(PhysicsScene, ContinuousForceAndDragReachTheTerminalSpeed) {
    // Each step v ← (v + a·Δt)·(1 − d·Δt), so the speed settles where a·Δt·(1 − d·Δt) = v·d·Δt.
    struct Row {
        float force, mass, drag;
        ForceMode mode;
        float expected;
    };
    // With d = 0.5 and Δt = 0.02 the last factor is 0.99, so the rows settle at 19.8, 9.9, 19.8
    // and, with d = 2 and factor 0.96, 1.92. Leaving the factor out would give 20 in the first
    // row, far outside the 1e-3 tolerance.
    const Row rows[] = {
        {10, 1, 0.5f, ForceMode::Force, 10.0f / 0.5f * (1 - 0.5f * kDt)},
        {10, 2, 0.5f, ForceMode::Force, 5.0f / 0.5f * (1 - 0.5f * kDt)},           // mass divides a force
        {10, 2, 0.5f, ForceMode::Acceleration, 10.0f / 0.5f * (1 - 0.5f * kDt)},   // ...and not an acceleration
        {4, 1, 2.0f, ForceMode::Force, 4.0f / 2.0f * (1 - 2.0f * kDt)},
    };
    for (const Row& r : rows) {
        GameObject& g = ball("Ball", {0, 10, 0});
        Rigidbody& rb = body(g);
        rb.useGravity = false;
        rb.mass = r.mass;
        rb.drag = r.drag;
        // The push has to be renewed each step to balance the drag, which Pusher does from
        // fixedUpdate.
        auto& p = g.addComponent<Pusher>();
        p.force = {r.force, 0, 0};
        p.mode = r.mode;
        // Each step shrinks the gap to the terminal speed by the factor 1 − d·Δt. At 0.99 per
        // step, 1500 steps leave less than a millionth of it; far fewer steps would fail the 1e-3
        // check.
        steps(1500);
        EXPECT_NEAR(rb.velocity().x, r.expected, 1e-3f) << "force " << r.force << " mass " << r.mass;
        EXPECT_NEAR(rb.velocity().y, 0, 1e-6f);
        world.destroy(g);
        steps(1);
    }
}

TEST_F(PhysicsScene, DragOfOneStepFollowsTheRuleAndNeverReverses) {
    struct Row {
        float drag;
        float expected;
    };
    // The factor 1 − d·Δt is 0.99 for a drag of 0.5, giving 9.9, and exactly 0 for 50. For 500 it
    // would be −9 and throw the ball back at −90, so the factor has to stop at zero.
    const Row rows[] = {{0, 10}, {0.5f, 10 * (1 - 0.5f * kDt)}, {50, 0}, {500, 0}};   // d·Δt ≥ 1 stops dead
    for (const Row& r : rows) {
        GameObject& g = ball("Ball", {0, 10, 0});
        body(g).useGravity = false;
        body(g).drag = r.drag;
        body(g).setVelocity({10, 0, 0});
        steps(1);
        EXPECT_NEAR(body(g).velocity().x, r.expected, 1e-4f) << "drag " << r.drag;
        world.destroy(g);
        steps(1);
    }
}

TEST_F(PhysicsScene, ImpulseAndVelocityChangeActAtOnce) {
    GameObject& g = ball("Ball", {0, 10, 0});
    body(g).useGravity = false;
    body(g).mass = 4;
    body(g).addForce({8, 0, 0}, ForceMode::Impulse);
    // Read before any step: the impulse is divided by the mass straight away, 8 / 4 = 2.
    EXPECT_NEAR(body(g).velocity().x, 2, 1e-6f);
    // A velocity change ignores the mass. Divided by 4 it would add 0.75 along z instead of 3.
    body(g).addForce({0, 0, 3}, ForceMode::VelocityChange);
    expectNear(body(g).velocity(), {2, 0, 3}, 1e-6f);
    steps(10);
    // Ten steps are 0.2 s, so the ball has gone 0.4 along x and 0.6 along z. Both pushes count
    // once; applying them again in the first step would overshoot.
    expectNear(g.transform().position(), {2 * 10 * kDt, 10, 3 * 10 * kDt}, 1e-4f);
}

TEST_F(PhysicsScene, GravityPerBodyAndChangedAtRunTime) {
    floor();
    GameObject& falling = ball("Falling", {0, 5, 0});
    GameObject& floating = ball("Floating", {5, 5, 0});
    body(floating).useGravity = false;
    steps(1);
    // One step from rest gives −9.81 · 0.02 = −0.1962.
    EXPECT_NEAR(body(falling).velocity().y, -9.81f * kDt, 1e-5f);
    EXPECT_EQ(body(floating).velocity(), Vec3{});

    // The falling ball lands and goes to sleep; turning gravity towards +z wakes it and it rolls away.
    steps(400);
    // At rest the centre is one radius, 0.5, above the floor's top at y = 0.
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body(falling).isSleeping());
    Physics::setGravity({0, 0, 9.81f});
    EXPECT_EQ(Physics::gravity(), (Vec3{0, 0, 9.81f}));
    // One second of free pull would give a speed of 9.81 and about 5 units of travel. The bounds
    // below leave room for contact with the floor, and the ball is still well short of the floor's
    // edge at z = 20.
    steps(50);
    EXPECT_GT(body(falling).velocity().z, 3.0f);
    EXPECT_GT(falling.transform().position().z, 1.0f);
    EXPECT_EQ(floating.transform().position(), (Vec3{5, 5, 0}));   // no gravity, whatever the world's
}

TEST_F(PhysicsScene, AngularSpeedIsCappedAndDamped) {
    GameObject& g = ball("Ball", {0, 10, 0});
    Rigidbody& rb = body(g);
    rb.useGravity = false;
    rb.maxAngularVelocity = 25;
    rb.angularDrag = 0;
    rb.setAngularVelocity({0, 100, 0});
    // The cap applies as the velocity is set, before a step has run.
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 25, 1e-4f);
    for (int i = 0; i < 50; ++i) {
        // With no angular drag, only the cap can hold the speed down while this torque keeps
        // adding to it.
        rb.addTorque({0, 50, 0});
        steps(1);
        EXPECT_LE(rb.angularVelocity().magnitude(), 25 + 1e-3f);
    }
    rb.angularDrag = 1;
    steps(1);
    // The loop left the speed at the cap and this step adds no torque, so one step of damping
    // gives 25 · 0.98 = 24.5.
    EXPECT_NEAR(rb.angularVelocity().y, 25 * (1 - kDt), 1e-3f);
}

TEST_F(PhysicsScene, KinematicBodyMovesOnlyByCodeAndPushes) {
    floor();
    GameObject& pusher = box("Pusher", {-3, 1, 0}, {1, 2, 4});
    Rigidbody& kin = pusher.addComponent<Rigidbody>();
    // Set before the first step, so the body never starts to fall as a dynamic one.
    kin.isKinematic = true;
    pusher.addComponent<Mover>().velocity = {2, 0, 0};
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    steps(100);
    // The pusher kept to its path (no gravity, no push back), and shoved the ball ahead of it rather than
    // passing through it (its moves are teleports: it pushes by not giving way).
    expectNear(pusher.transform().position(), {-3 + 2 * 100 * kDt, 1, 0}, 1e-3f);
    // The pusher ends at x = 1. Half its width plus the ball's radius puts touching centres 1
    // apart; 0.75 allows for some overlap while the ball is being pushed out.
    EXPECT_GT(b.transform().position().x, pusher.transform().position().x + 0.75f);
    EXPECT_GT(b.transform().position().x, 1.5f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, TeleportKeepsVelocityAndPoseChangesReachTheSimulation) {
    GameObject& g = ball("Ball", {0, 10, 0});
    body(g).useGravity = false;
    body(g).setVelocity({1, 0, 0});
    steps(5);
    g.transform().setPosition({100, 0, 0});
    steps(1);
    // The step starts from the new place and moves on by 1 · 0.02, to x = 100.02. A simulation
    // still holding the old pose would pull the ball back near the origin.
    expectNear(g.transform().position(), {100 + kDt, 0, 0}, 1e-4f);
    EXPECT_NEAR(body(g).velocity().x, 1, 1e-5f);
    // A ray sees the body where code put it, before any step.
    g.transform().setPosition({0, 0, 50});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 45}, Vec3::forward(), 10, &hit));
    EXPECT_EQ(hit.collider.get(), g.getComponent<Collider>());
    // 50 − 45 less the radius of 0.5. With the pose of the last step, near x = 100, the ray would
    // miss.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsScene, BodyUnderAMovingParentRidesAlongAndLeavesAtItsWorldPosition) {
    GameObject& platform = box("Platform", {0, -0.5f, 0}, {6, 1, 6});
    // This platform has no Rigidbody: it is static geometry moved by code, unlike the kinematic
    // one in RiderOfAKinematicPlatformKeepsItsPlaceOnIt.
    platform.addComponent<Mover>().velocity = {1, 0, 0};
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    b.transform().setParent(&platform.transform());
    steps(100);   // two seconds
    EXPECT_NEAR(platform.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 2, 0.02f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);

    const Vec3 at = b.transform().position();
    b.transform().setParent(nullptr);
    expectNear(b.transform().position(), at, 1e-5f);
    // The platform drops away; the ball no longer follows it and falls from where it was.
    platform.getComponent<Mover>()->velocity = {0, -20, 0};
    // In 0.2 s the platform drops 4 units, to y = −4.5, while free fall takes the ball only about
    // 0.2. That is why the two height bounds differ so much.
    steps(10);
    EXPECT_NEAR(b.transform().position().x, at.x, 0.05f);
    EXPECT_LT(b.transform().position().y, at.y - 0.1f);
    EXPECT_LT(platform.transform().position().y, -3.0f);
}

TEST_F(PhysicsScene, ColliderBelongsToTheNearestBodyAbove) {
    GameObject& outer = world.createObject("Outer");
    outer.addComponent<Rigidbody>();
    GameObject& inner = world.createObject("Inner", &outer.transform());
    GameObject& leaf = box("Leaf", {0, 0, 0}, Vec3::one(), false, &inner.transform());
    GameObject& loose = box("Loose", {5, 0, 0}, Vec3::one());
    // The leaf has no body of its own, so the search climbs past Inner, which has none yet, to
    // Outer.
    EXPECT_EQ(leaf.getComponent<Collider>()->attachedRigidbody(), outer.getComponent<Rigidbody>());
    Rigidbody& near = inner.addComponent<Rigidbody>();
    EXPECT_EQ(leaf.getComponent<Collider>()->attachedRigidbody(), &near);
    near.setEnabled(false);
    // A disabled body is passed over and the next one above takes the collider back, with no step
    // in between.
    EXPECT_EQ(leaf.getComponent<Collider>()->attachedRigidbody(), outer.getComponent<Rigidbody>());
    EXPECT_EQ(loose.getComponent<Collider>()->attachedRigidbody(), nullptr);
    loose.transform().setParent(&outer.transform());
    steps(1);
    EXPECT_EQ(loose.getComponent<Collider>()->attachedRigidbody(), outer.getComponent<Rigidbody>());
}

TEST_F(PhysicsScene, VelocitySetWhileInactiveTakesEffectOnActivation) {
    GameObject& g = ball("Ball", {0, 10, 0});
    body(g).useGravity = false;
    g.setActive(false);
    // Set while the object is inactive, the velocity must be neither lost nor acted on until
    // activation. The five steps that follow leave the position exactly equal.
    body(g).setVelocity({0, 0, 2});
    steps(5);
    EXPECT_EQ(g.transform().position(), (Vec3{0, 10, 0}));
    g.setActive(true);
    steps(5);
    EXPECT_NEAR(g.transform().position().z, 2 * 5 * kDt, 1e-4f);
}

TEST_F(PhysicsScene, RiderOfAKinematicPlatformKeepsItsPlaceOnIt) {
    // Moving a kinematic platform by code is a teleport: what is parented to it is carried, and friction
    // does not drag it forwards on top of that.
    GameObject& platform = box("Platform", {0, -0.5f, 0}, {6, 1, 6});
    platform.addComponent<Rigidbody>().isKinematic = true;
    platform.addComponent<Mover>().velocity = {1, 0, 0};
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    b.transform().setParent(&platform.transform());
    steps(100);
    EXPECT_NEAR(platform.transform().position().x, 2, 1e-3f);
    // Local x shows drift on the platform itself. Friction adding to the carrying would move the
    // ball forwards here even if it stayed on top.
    EXPECT_NEAR(b.transform().localPosition().x, 0, 0.02f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    // The ball crosses the world at 1 unit per second, but that comes from its parent and must not
    // show up as its own velocity.
    EXPECT_LT(body(b).velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsScene, FrozenAxesStayPut) {
    GameObject& g = ball("Ball", {0, 10, 0});
    Rigidbody& rb = body(g);
    // x and z stay free, so the velocity along x still carries the ball 0.5 in 25 steps, while the
    // spin added below must leave no rotation.
    rb.constraints = RigidbodyConstraints::kFreezePositionY | RigidbodyConstraints::kFreezeRotation;
    rb.setVelocity({1, 0, 0});
    rb.addTorque({0, 5, 0}, ForceMode::VelocityChange);
    steps(25);
    EXPECT_NEAR(g.transform().position().y, 10, 1e-4f);   // gravity has no hold on a frozen y
    EXPECT_NEAR(g.transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Quat::angle(g.transform().rotation(), Quat::identity()), 0, 1e-3f);
}

TEST(PhysicsDeterminism, TheSameSceneReplaysExactly) {
    // Replays need the same inputs to give the same play, bit for bit, whatever the heap looks like.
    auto play = [] {
        // Each run builds and tears down its own world, so nothing carries over from one to the
        // next. What is compared has to be copied out as plain values before the lambda returns.
        testsupport::HeadlessWorld game;
        World& world = game.world();
        GameObject& ground = world.createObject("Floor");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {40, 1, 40};
        for (int i = 0; i < 6; ++i) {
            GameObject& coin = world.createObject("Coin");
            coin.transform().setPosition({float(i) - 2.5f, 0.5f, 2});
            auto& c = coin.addComponent<SphereCollider>();
            c.isTrigger = true;
        }
        std::vector<ContactLog*> logs;
        std::vector<GameObject*> balls;
        for (int i = 0; i < 8; ++i) {
            GameObject& b = world.createObject("Ball" + std::to_string(i));
            // Two layers of four: i % 4 picks the column and the integer division i / 4 the layer.
            // Ball 6 starts at x = 0.5, y = 1.7. Neighbours in a row just touch, and the upper
            // layer has 0.2 to fall, so contacts come early and often.
            b.transform().setPosition({float(i % 4) - 1.5f, 0.5f + float(i / 4) * 1.2f, -3});
            b.addComponent<SphereCollider>().radius = 0.5f;
            auto& rb = b.addComponent<Rigidbody>();
            // Sideways speeds of −0.3, 0 and 0.3 make the balls jostle, while z = 3 sends them
            // towards the coins at z = 2.
            rb.setVelocity({0.3f * float(i % 3) - 0.3f, 0, 3});
            logs.push_back(&b.addComponent<ContactLog>());
            balls.push_back(&b);
        }
        for (int i = 0; i < 150; ++i) world.step(0.02f);
        std::vector<float> state;
        for (GameObject* b : balls) {
            Vec3 p = b->transform().position();
            Quat q = b->transform().rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        std::vector<std::string> heard;
        // Joined ball by ball, each log in the order of its calls, so a change in callback order
        // fails the test even if the final poses agree.
        for (ContactLog* l : logs) heard.insert(heard.end(), l->log.begin(), l->log.end());
        return std::make_pair(state, heard);
    };
    const auto first = play();
    // Kept alive until the test ends; freed earlier, the blocks could be reused and the second run
    // might get the same addresses.
    std::vector<std::unique_ptr<int[]>> clutter;   // move the next run's objects elsewhere in memory
    for (int i = 0; i < 100; ++i) clutter.push_back(std::make_unique<int[]>(97 * (i + 1)));
    const auto second = play();
    // Compared with no tolerance, since a tiny difference would grow from contact to contact in a
    // longer replay.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two empty logs would also be equal; this makes sure the scene really produced contacts.
    EXPECT_GT(first.second.size(), 100u);
}
