// The shipped templates of the enemies and the level objects, played with a real ball: each does what its
// look promises.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/AdvancedObjectMovement.h"
#include "objects/SimpleObjectMovement.h"
#include "objects/TurtleAIScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

/// A floor named as the levels name theirs, and a ball with a health bar resting on it at the origin.
struct Arena {
    // The floor is 1 thick and centred at y = -0.5, so its top is at y = 0, and a ball of radius
    // 0.5 centred at y = 0.5 starts in contact with it instead of falling.
    Arena() {
        World& w = hw.world();
        GameObject& floor = w.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().size = {80, 1, 80};
        ball = &w.createObject("Player");
        ball->tag = "Player";
        ball->transform().setPosition({0, 0.5f, 0});
        body = &ball->addComponent<Rigidbody>();
        ball->addComponent<SphereCollider>();
        health = &ball->addComponent<CircleHealthbar>();
    }
    // Instantiates a shipped template unrotated at the given point. A missing template is reported
    // with EXPECT, since a fatal ASSERT cannot be used in a function that returns a value. An
    // empty name leaves the instance with the name it was given on instantiation.
    GameObject& place(const std::string& prefab, Vec3 at, const std::string& name = "") {
        GameObject* t = hw.world().findTemplate(prefab);
        EXPECT_NE(t, nullptr) << prefab;
        GameObject& o = hw.world().instantiate(*t, at, Quat::identity());
        if (!name.empty()) o.name = name;
        return o;
    }
    // Names are compared whole, so a spawned copy has to be asked for with its "(Clone)" ending.
    int count(const std::string& name) {
        int n = 0;
        hw.world().forEachObject([&](GameObject& g) { n += g.name == name; });
        return n;
    }
    // The world in here holds the objects; the three pointers below only borrow from it and are
    // good as long as their objects are not destroyed.
    testsupport::HeadlessWorld hw;
    GameObject* ball;
    Rigidbody* body;
    CircleHealthbar* health;
};

TEST(LevelObjectTemplates, TheChaserComesForTheBallAndItsBodyIsWhatHurts) {
    Arena a;
    GameObject& chaser = a.place("chaser", {0, 0.6f, 6});
    a.hw.seconds(1);
    // It started at z = 6, so it must have covered more than 1 unit towards the ball in the
    // second.
    EXPECT_LT(chaser.transform().position().z, 5) << "within its view, it comes";
    Transform* body = chaser.transform().find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject().getComponent<SphereCollider>(), nullptr) << "the contact rules hurt on \"Body\"";
    EXPECT_EQ(chaser.tag, "enemy");
    Transform* head = chaser.transform().find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->gameObject().getComponent<SphereCollider>(), nullptr) << "a head to stomp in the events";
}

TEST(LevelObjectTemplates, ADroneFiresAtTheBallAndItsMissesEndOnTheFloor) {
    Arena a;
    a.place("drone", {0, 3, 9});
    a.hw.seconds(2);
    EXPECT_GE(a.count("laserammo(Clone)"), 2) << "a pair fired within range";
    a.hw.seconds(10);
    // Twelve seconds have passed by now. With pairs being fired, a limit of 4 leaves room for two
    // pairs in flight, which only holds if earlier shots have been removed.
    EXPECT_LE(a.count("laserammo(Clone)"), 4) << "shots do not pile up: the floor ends them";
}

TEST(LevelObjectTemplates, TheDronesShotsWearTheTurtleBossDown) {
    Arena a;
    GameObject& boss = a.place("turtleBoss", {0, 0.66f, 6}, "TurtleBoss");
    GameObject& reward = a.hw.world().createObject("Boss Reward");
    // The reward starts switched off, so finding it active at the end shows that the boss's end
    // switched it on.
    reward.setActive(false);
    boss.getComponent<TurtleAIScript>()->bonusReward = reward;
    boss.getComponent<TurtleAIScript>()->viewDistance = -1;   // it stays between the drone and the ball
    a.place("drone", {0, 1.2f, 13});
    a.hw.frames(2);
    auto* bossHealth = boss.getComponent<CircleHealthbar>();
    ASSERT_NE(bossHealth, nullptr);
    const float full = bossHealth->currentHP;
    // The boss is destroyed during this test, after which the plain reference must not be used.
    // The handle can still be asked, and turns false once the object is gone.
    Handle<GameObject> alive = boss;
    a.hw.seconds(3);
    // This has to be fatal: the next line reads through a raw pointer to the boss's health bar,
    // which is only valid while the boss lives.
    ASSERT_TRUE(alive);
    EXPECT_LT(bossHealth->currentHP, full) << "shots at the ball strike the boss in the way";
    a.hw.seconds(15);
    EXPECT_FALSE(alive) << "worn down to 0";
    EXPECT_TRUE(reward.activeSelf());
    EXPECT_EQ(a.health->currentHP, a.health->maxHP) << "(the ball's own rules are not on this ball)";
}

TEST(LevelObjectTemplates, ThePlatformsCarryTheBall) {
    for (const char* prefab : {"movingPlatform", "pathPlatform"}) {
        Arena a;
        // The ball rides at about 5.7 on a platform centred at 5, so 5.72 drops it from just above
        // the surface and it lands almost at once.
        a.ball->transform().setPosition({0, 5.72f, 0});
        GameObject& platform = a.place(prefab, {0, 5, 0});
        // Both head 6 units along +x from where they stand, the level's values.
        if (auto* shuttle = platform.getComponent<SimpleObjectMovement>()) shuttle->lastLocation = {6, 5, 0};
        if (auto* path = platform.getComponent<AdvancedObjectMovement>()) path->MovementPath = {{6, 5, 0}, {0, 5, 0}};
        a.hw.seconds(0.3);   // it lands and boards
        // The landing offset is the reference for the ride: whatever the ball slides afterwards
        // shows up as a difference from it, however far the platform has travelled.
        const Vec3 boarded = a.ball->transform().position() - platform.transform().position();
        a.hw.seconds(3.7);
        EXPECT_NEAR(a.ball->transform().position().y, 5.7f, 0.1f) << prefab << ": still on board";
        Vec3 offset = a.ball->transform().position() - platform.transform().position() - boarded;
        EXPECT_LT(std::hypot(offset.x, offset.z), 0.05f) << prefab << ": where it landed";
        EXPECT_GT(platform.transform().position().x, 3) << prefab << ": and the platform went";
    }
}

TEST(LevelObjectTemplates, TheSpinnerAndTheBlowerPushTheBall) {
    struct Row {
        const char* prefab;
        Vec3 at;
    };
    for (Row r : {Row{"spinner", {0, 0, -2}}, Row{"blower", {-3, 0.7f, 0}}}) {
        Arena a;
        GameObject& o = a.place(r.prefab, r.at);
        // A yaw of 90 degrees turns the blower's forward from +z to +x, and from x = -3 that
        // points it at the ball.
        if (std::string(r.prefab) == "blower") o.transform().setEulerAngles({0, 90, 0});   // blowing along +x
        a.hw.seconds(3);
        // Only the distance from the start counts, since the spinner and the blower push in
        // different directions.
        EXPECT_GT(Vec3::distance(a.ball->transform().position(), {0, 0.5f, 0}), 1) << r.prefab;
    }
}

}   // namespace

namespace {

// Gravity is global state that outlives a world's objects, so a turned gravity would carry over
// into the next level unless loading a scene put it back to 9.81 downwards.
TEST(LevelObjectTemplates, AGravityGeneratorsTurnLastsOnlyForItsLevel) {
    testsupport::HeadlessWorld hw;
    hw.world().registerScene("next level", [](World& w) { w.createUnborn("Ground"); });
    Physics::setGravity({0, 0, 9.81f});   // the ball touched a generator
    hw.load("next level");
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
}

}   // namespace
