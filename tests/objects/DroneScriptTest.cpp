// The drone's pursuit and firing, and its laser shot's flight and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/AmmoMovement.h"
#include "objects/DroneScript.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

/// A shot template as the levels have it: a kinematic body with a trigger sphere, tagged "laserammo".
GameObject& makeShotTemplate(World& w) {
    GameObject& shot = w.createTemplate("laserammo");
    shot.tag = "laserammo";
    auto& body = shot.addComponent<Rigidbody>();
    // Kinematic and without gravity, the shot is moved by its own script and not by forces, while
    // the trigger sphere still reports what it enters.
    body.isKinematic = true;
    body.useGravity = false;
    shot.addComponent<SphereCollider>().isTrigger = true;
    shot.addComponent<AmmoMovement>();
    return shot;
}

/// A drone hovering at the origin (no gravity) and a ball with a health bar `ballAt`.
struct DroneRange {
    // The ball is created before the drone and the ammo is set before the first frame, so both are
    // in place when the script starts and looks for its target by name.
    explicit DroneRange(Vec3 ballAt) {
        World& w = hw.world();
        ball = &w.createObject("Player");
        ball->transform().setPosition(ballAt);
        health = &ball->addComponent<CircleHealthbar>();
        drone = &w.createObject("Drone");
        auto& body = drone->addComponent<Rigidbody>();
        body.useGravity = false;
        drone->addComponent<SphereCollider>();
        script = &drone->addComponent<DroneScript>();
        script->ammo = makeShotTemplate(w);
        hw.frames(1);
    }
    // The template carries the same tag but is not counted: the tests expect no shots before the
    // first pair is fired.
    std::vector<GameObject*> shots() const { return hw.world().findGameObjectsWithTag("laserammo"); }
    Vec3 droneAt() const { return drone->transform().position(); }
    // Mutable because the const helper shots() has to reach the world through hw.
    mutable testsupport::HeadlessWorld hw;
    GameObject* ball = nullptr;
    GameObject* drone = nullptr;
    CircleHealthbar* health = nullptr;
    DroneScript* script = nullptr;
};

TEST(DroneScriptTest, IsPulledWithinViewAndFiresWithinRange) {
    struct Row {
        float distance;
        bool pulled, fires;
    };
    // Three bands: at 3 it is already nearer than its hold-off distance, so it fires without being
    // pulled; at 15 it is pulled but out of firing range; at 25 it does neither.
    const Row rows[] = {{3, false, true}, {15, true, false}, {25, false, false}};
    for (const Row& r : rows) {
        // Pull and fire get a world each, since the second needs movement switched off and the
        // first needs it on.
        DroneRange pull({0, 0, r.distance});
        EXPECT_EQ(pull.script->moveTarget.get(), pull.ball) << "found by name";
        pull.hw.seconds(0.1);
        EXPECT_EQ(pull.droneAt().z > 0.05f, r.pulled) << r.distance << " units away";

        DroneRange fire({0, 0, r.distance});
        fire.script->isMove = false;   // it would close in before its first pair
        // Long enough for the one-second interval to pass once, so an empty list means out of
        // range and not too early.
        fire.hw.seconds(1.2);
        EXPECT_EQ(!fire.shots().empty(), r.fires) << r.distance << " units away";
    }
}

TEST(DroneScriptTest, ClosesInSmoothlyAndHoldsOffFourUnitsAway) {
    DroneRange range({0, 0, 12});
    range.hw.seconds(5);
    float gap = range.ball->transform().position().z - range.droneAt().z;
    EXPECT_NEAR(gap, 4, 0.3f);
    EXPECT_NEAR(range.droneAt().x, 0, 1e-3);
}

TEST(DroneScriptTest, FiresPairsAtTheBallAfterEachInterval) {
    // The ball is off to the side and above, so a shot that merely flew straight ahead would fail
    // the aim check.
    DroneRange range({3, 1, 6});
    range.script->isMove = false;
    range.script->ammoSpeed = 7;
    // The first pair comes on the step after the timer first passes 1 s: 51 steps from the start.
    for (int step = 0; step < 51; ++step) range.hw.world().step(0.02f);
    ASSERT_EQ(range.shots().size(), 0u) << "not before the interval is exceeded";
    range.hw.world().step(0.02f);
    std::vector<GameObject*> pair = range.shots();
    ASSERT_EQ(pair.size(), 2u);
    // Exact equality holds because the timer is set to 0 and then gets a single 0.02 added within
    // the firing step.
    EXPECT_EQ(range.script->timeCounter, 0.02f) << "reset, then the step's time added";
    for (GameObject* shot : pair) {
        EXPECT_EQ(shot->transform().parent(), nullptr) << "it no longer follows the drone";
        EXPECT_EQ(shot->getComponent<AmmoMovement>()->ammoSpeed, 7);
        Vec3 toBall = (range.ball->transform().position() - shot->transform().position()).normalized();
        EXPECT_NEAR(Vec3::dot(shot->transform().up(), toBall), 1, 1e-3) << "its own up points at the ball";
    }
    // Both positions are taken into the drone's own frame. The drone has turned towards the ball,
    // so in world axes the gap between the guns would be spread over several components.
    Vec3 apart = range.drone->transform().inverseTransformPoint(pair[0]->transform().position()) -
                 range.drone->transform().inverseTransformPoint(pair[1]->transform().position());
    EXPECT_NEAR(apart.x, 2.5f, 1e-3) << "2.5 units apart sideways, left gun first";
    EXPECT_NEAR(apart.y, 0, 1e-3);

    // A pair comes every 1.02 s, so two more fit into 2.05 s: 2 + 4 = 6 shots.
    range.hw.seconds(2.05);
    EXPECT_EQ(range.shots().size(), 6u) << "one pair a second and a step";
}

TEST(DroneScriptTest, FreezesWhenTheBallIsDead) {
    DroneRange range({2, 0, 10});
    // Half an interval leaves the shot timer part way, so a timer that went on running after the
    // death would show.
    range.hw.seconds(0.5);
    range.health->isDead = true;
    range.hw.frames(1);
    Vec3 at = range.droneAt();
    Quat facing = range.drone->transform().rotation();
    float timer = range.script->timeCounter;
    // The ball jumps to the other side, so any turning or pulling that still went on would change
    // the pose recorded above. Three seconds would also give time for shots.
    range.ball->transform().setPosition({-5, 0, 3});
    range.hw.seconds(3);
    EXPECT_EQ(range.droneAt(), at);
    EXPECT_EQ(range.drone->transform().rotation(), facing) << "it no longer turns";
    EXPECT_EQ(range.script->timeCounter, timer) << "nor does its shot timer run";
    EXPECT_TRUE(range.shots().empty());
}

// ============================================================================================== shot =====

TEST(AmmoMovementTest, FliesAlongItsUpAndStretches) {
    testsupport::HeadlessWorld hw;
    GameObject& shot = hw.world().instantiate(makeShotTemplate(hw.world()));
    // The shot flies along its own up, so this quarter turn about x sends it along world z.
    shot.transform().setEulerAngles({90, 0, 0});   // up along +z
    shot.getComponent<AmmoMovement>()->ammoSpeed = 10;
    hw.frames(1);
    Vec3 from = shot.transform().position();
    float scaleFrom = shot.transform().localScale().y;
    // Fifty steps of 0.02 s make one second, so the distance moved equals the speed of 10.
    for (int step = 0; step < 50; ++step) hw.world().step(0.02f);
    Vec3 moved = shot.transform().position() - from;
    EXPECT_NEAR(moved.z, 10, 1e-3);
    EXPECT_NEAR(moved.x, 0, 1e-4);
    // The stretch is tiny, 0.0016 in a second or 0.000032 a step, and is along the flight only: x
    // keeps its scale of 1.
    EXPECT_NEAR(shot.transform().localScale().y - scaleFrom, 0.0016f, 1e-5);
    EXPECT_EQ(shot.transform().localScale().x, 1);
}

TEST(AmmoMovementTest, GoesOnlyAtWallsFloorsRoofsAndCollidersAndLogsWhatItEnters) {
    struct Row {
        const char* name;
        bool stops;
    };
    // The match is on the start of the name and minds case: "Wall North" and "Roof 2" count
    // despite what follows, "wall" and "AWall" do not.
    const Row rows[] = {{"Wall North", true}, {"Floor", true},   {"Roof 2", true}, {"Collider Arena", true},
                        {"wall", false},      {"Player", false}, {"AWall", false}, {"Ceiling", false}};
    for (const Row& r : rows) {
        testsupport::HeadlessWorld hw;
        std::vector<std::string> debug;
        Log::setMinimumLevel(LogLevel::Debug);
        // The sink writes into the local list by reference, so it must be removed before the list
        // goes out of scope at the end of the row. It is taken off, and the level put back, before
        // the checks.
        Log::setSink([&](LogLevel level, std::string_view m) {
            if (level == LogLevel::Debug) debug.emplace_back(m);
        });
        GameObject& block = hw.world().createObject(r.name);
        block.transform().setPosition({0, 0, 3});
        block.addComponent<BoxCollider>().size = {4, 4, 1};
        GameObject& shot = hw.world().instantiate(makeShotTemplate(hw.world()));
        shot.transform().setEulerAngles({90, 0, 0});
        shot.transform().setLocalScale({0.2f, 0.2f, 0.2f});
        shot.getComponent<AmmoMovement>()->ammoSpeed = 10;
        Handle<GameObject> alive = shot;
        // At speed 10 the shot covers 5 units, and the block spans z 2.5 to 3.5, so a shot that is
        // not stopped has passed right through it.
        hw.seconds(0.5);
        Log::setSink(nullptr);
        Log::setMinimumLevel(LogLevel::Info);
        EXPECT_EQ(!alive, r.stops) << r.name;
        // The name has to be logged in every row, including those where the shot flies on.
        EXPECT_NE(std::find(debug.begin(), debug.end(), r.name), debug.end()) << r.name << " is logged";
    }
}

TEST(AmmoMovementTest, AShotLeavingTheArenaGoesAtItsBounds) {
    // The levels close their arena with colliders named "Collider ...": a shot that misses everything ends there
    // instead of flying on for ever.
    testsupport::HeadlessWorld hw;
    GameObject& bound = hw.world().createObject("Collider Bounds North");
    // The bound spans z 59 to 61. At 30 units a second the shot gets there in about 2 s, which
    // leaves a second to spare.
    bound.transform().setPosition({0, 0, 60});
    bound.addComponent<BoxCollider>().size = {200, 200, 2};
    GameObject& shot = hw.world().instantiate(makeShotTemplate(hw.world()));
    shot.transform().setEulerAngles({90, 0, 0});
    shot.getComponent<AmmoMovement>()->ammoSpeed = 30;   // 0.6 a step: the bound is thicker than a step
    Handle<GameObject> alive = shot;
    hw.seconds(3);
    EXPECT_FALSE(alive);
}

}   // namespace
