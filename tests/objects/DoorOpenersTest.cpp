// The two door openers: which key opens which door, the quarter turn and the 2.7-unit slide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/DoorKeyScript.h"
#include "objects/SlideDoorOpen.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using tollivex::DoorKeyScript;
using tollivex::SlideDoorOpen;

namespace {

/// Yaw of a door relative to where it started, in degrees (0 to 360).
float turnedBy(const GameObject& door, Quat start) {
    // Read from the right: the door's forward is turned by its present world rotation, then
    // brought back into the frame it started in. The wall's own quarter turn cancels out, so a
    // door that has not moved gives 0.
    Vec3 f = start.inverse() * door.transform().rotation() * Vec3::forward();
    float deg = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    // Rounding can put a still door a hair below 0; that is left alone so it does not become
    // 359.99. A real negative angle wraps, so -90 becomes 270.
    return deg < -0.01f ? deg + 360 : deg;
}

/// A level with five doors in a wall turned a quarter about y, so the parent's axes are not the world's.
template <class Opener>
class DoorLevel : public ::testing::Test {
protected:
    void SetUp() override {
        hw.world().registerScene("doorlevel", [](World& w) {
            GameObject& wall = w.createUnborn("Wall");
            wall.transform().setLocalPosition({10, 0, 5});
            wall.transform().setLocalEulerAngles({0, 90, 0});
            GameObject& controller = w.createUnborn("GameController");
            controller.tag = "GameController";
            Opener& opener = controller.addComponent<Opener>();
            // Pointers to the five slots let the loop fill door1 to door5 by index.
            Handle<GameObject>* slots[] = {&opener.door1, &opener.door2, &opener.door3, &opener.door4, &opener.door5};
            for (int i = 0; i < 5; ++i) {
                GameObject& door = w.createUnborn("Door" + std::to_string(i + 1), &wall.transform());
                door.transform().setLocalPosition({float(i) * 3, 0, 0});
                *slots[i] = door;
            }
        });
        reload();
    }

    /// A fresh copy of the level, started.
    void reload() {
        // Loading replaces the level's objects, so the opener, the doors and their starting poses
        // must all be fetched again. Pointers kept from before a reload must not be used.
        hw.load("doorlevel");
        hw.frames(1);
        opener = hw.find("GameController")->getComponent<Opener>();
        for (int i = 0; i < 5; ++i) {
            doors[i] = hw.find("Wall/Door" + std::to_string(i + 1));
            startPos[i] = doors[i]->transform().localPosition();
            startRot[i] = doors[i]->transform().rotation();
        }
    }

    bool untouched(int i) const {
        // The comparison is exact on purpose: a door that was never opened must not shift even by
        // a rounding error.
        return doors[i]->transform().localPosition() == startPos[i] && doors[i]->transform().rotation() == startRot[i];
    }

    testsupport::HeadlessWorld hw;
    Opener* opener = nullptr;
    GameObject* doors[5] = {};
    Vec3 startPos[5];
    Quat startRot[5];
};

using SwingingDoors = DoorLevel<DoorKeyScript>;
using SlidingDoors = DoorLevel<SlideDoorOpen>;

TEST_F(SwingingDoors, KeyThreeTurnsDoorThreeAQuarterTurnInNinetySteps) {
    opener->openDoor("key 3");
    EXPECT_NEAR(turnedBy(*doors[2], startRot[2]), 1, 1e-3) << "the first degree comes at once";
    // A frame lasts 1/60 s, longer than the 0.01 s wait, so each frame makes one step: 1 + 44 = 45
    // degrees, and 45 frames more give 90.
    hw.frames(44);
    EXPECT_NEAR(turnedBy(*doors[2], startRot[2]), 45, 1e-3) << "one degree per 0.01 s step, one step a frame";
    hw.frames(45);
    EXPECT_NEAR(turnedBy(*doors[2], startRot[2]), 90, 1e-2);
    EXPECT_TRUE(opener->doorCoroutine.isRunning()) << "the last wait is still running";
    hw.frames(30);
    EXPECT_NEAR(turnedBy(*doors[2], startRot[2]), 90, 1e-2) << "a door stops open";
    EXPECT_FALSE(opener->doorCoroutine.isRunning());
    EXPECT_EQ(doors[2]->transform().localPosition(), startPos[2]) << "turns in place";
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(untouched(i)) << "door " << i + 1;
}

TEST_F(SwingingDoors, TwoKeysOpenTheirDoorsTogetherAndAKeyTakenTwiceTurnsTwice) {
    opener->openDoor("key 1");
    opener->openDoor("key 5");
    // The second turn runs beside the first and adds to it, two degrees a frame, so this door ends
    // at 180 in the time the other takes to reach 90.
    opener->openDoor("key 5");
    hw.frames(120);
    EXPECT_NEAR(turnedBy(*doors[0], startRot[0]), 90, 1e-2);
    EXPECT_NEAR(turnedBy(*doors[4], startRot[4]), 180, 1e-2);
}

TEST_F(SlidingDoors, TheDoorSlidesTwoPointSevenUnitsAlongItsParentsAxes) {
    struct Row {
        bool type;
        Vec3 localOffset;
    };
    // Ninety steps of 0.03 make 2.7. The type picks the axis and direction: true goes along the
    // parent's +x, false along its -z.
    const Row rows[] = {{true, {2.7f, 0, 0}}, {false, {0, 0, -2.7f}}};
    for (const Row& r : rows) {
        // Each row needs closed doors, since the offset is measured from the start position
        // recorded here.
        reload();
        opener->type = r.type;
        const Vec3 startWorld = doors[1]->transform().position();
        opener->openDoor("key 2");
        hw.frames(120);
        const Vec3 moved = doors[1]->transform().localPosition() - startPos[1];
        EXPECT_NEAR(moved.x, r.localOffset.x, 1e-3) << "type " << r.type;
        EXPECT_NEAR(moved.y, 0, 1e-6);
        EXPECT_NEAR(moved.z, r.localOffset.z, 1e-3) << "type " << r.type;
        // The wall is turned a quarter about y: its x is the world's -z, its z the world's x.
        const Vec3 world = doors[1]->transform().position() - startWorld;
        const Vec3 expected = hw.find("Wall")->transform().transformDirection(r.localOffset);
        EXPECT_NEAR(world.x, expected.x, 1e-3);
        EXPECT_NEAR(world.z, expected.z, 1e-3);
        EXPECT_EQ(doors[1]->transform().rotation(), startRot[1]) << "slides without turning";
        for (int i : {0, 2, 3, 4}) EXPECT_TRUE(untouched(i)) << "door " << i + 1;
    }
}

TEST_F(SlidingDoors, TheSlideTakesNinetySteps) {
    opener->type = true;
    opener->openDoor("key 4");
    EXPECT_NEAR(doors[3]->transform().localPosition().x - startPos[3].x, 0.03f, 1e-5);
    // The first step was made by the call itself, so 59 frames bring it to 60 steps: 60 x 0.03 =
    // 1.8.
    hw.frames(59);
    EXPECT_NEAR(doors[3]->transform().localPosition().x - startPos[3].x, 1.8f, 1e-3);
}

TEST_F(SwingingDoors, NamesOutsideTheTableOpenNothing) {
    // Near misses of "key 1" to "key 5": a number out of range, a different case, a missing space,
    // and a space before or after. The name must match exactly.
    for (const char* name : {"key 6", "key 0", "Key 3", "key3", "key 3 ", " key 1", "", "silverkey"}) {
        opener->openDoor(name);
        EXPECT_FALSE(opener->doorCoroutine.isRunning()) << '"' << name << '"';
    }
    hw.frames(100);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(untouched(i)) << "door " << i + 1;
}

TEST_F(SlidingDoors, NamesOutsideTheTableOpenNothing) {
    for (const char* name : {"key 6", "KEY 2", "key2", "", "goldkey"}) opener->openDoor(name);
    hw.frames(100);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(untouched(i)) << "door " << i + 1;
}

TEST_F(SlidingDoors, AnEmptySlotOrADoorThatGoesAwayIsSkipped) {
    // An empty slot starts no slide at all, while a door destroyed after a few steps has to end a
    // slide already under way. The second case leaves doors[0] dangling, so it is not read again.
    opener->door2 = nullptr;
    opener->openDoor("key 2");
    EXPECT_FALSE(opener->doorCoroutine.isRunning());

    opener->openDoor("key 1");
    hw.frames(10);
    hw.world().destroy(*doors[0]);
    hw.frames(100);
    EXPECT_FALSE(opener->doorCoroutine.isRunning()) << "the slide ends with its door";
}

}   // namespace
