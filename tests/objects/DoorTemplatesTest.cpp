// The shipped door templates with their openers: a closed door blocks its doorway, an opened one clears it.
#include <gtest/gtest.h>

#include <string>

#include "objects/DoorKeyScript.h"
#include "objects/SlideDoorOpen.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using tollivex::DoorKeyScript;
using tollivex::SlideDoorOpen;

namespace {

TEST(DoorTemplates, AnOpenedDoorClearsItsDoorway) {
    struct Row {
        const char* prefab;
        bool slides;
        Vec3 rayOrigin;   // in front of the doorway at ball height, aimed straight through it (+z)
    };
    const Row rows[] = {
        {"door", false, {0.75f, 1.0f, -4}},      // the leaf hangs off its hinge along +x
        {"slidedoor", true, {0.0f, 1.0f, -4}},   // the leaf is centred on its root
    };
    for (const Row& r : rows) {
        testsupport::HeadlessWorld hw;
        World& w = hw.world();
        const std::string prefab = r.prefab;
        w.registerScene("doorway", [prefab](World& world) {
            GameObject& wall = world.createUnborn("Wall");
            GameObject* door = world.findTemplate(prefab);
            ASSERT_NE(door, nullptr) << prefab;
            world.copyUnborn(*door, &wall.transform()).name = "Door";
            GameObject& controller = world.createUnborn("GameController");
            controller.addComponent<DoorKeyScript>();
            controller.addComponent<SlideDoorOpen>().type = true;
        });
        hw.load("doorway");
        GameObject* controller = hw.find("GameController");
        ASSERT_NE(controller, nullptr);
        controller->getComponent<SlideDoorOpen>()->door1 = hw.find("Wall/Door");
        controller->getComponent<DoorKeyScript>()->door1 = hw.find("Wall/Door");
        hw.frames(2);

        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(r.rayOrigin, Vec3::forward(), 8, &hit)) << r.prefab << ": a closed door blocks";
        EXPECT_TRUE(hit.gameObject()->transform().isChildOf(hw.find("Wall/Door")->transform()));

        if (r.slides) {
            controller->getComponent<SlideDoorOpen>()->openDoor("key 1");
        } else {
            controller->getComponent<DoorKeyScript>()->openDoor("key 1");
        }
        hw.seconds(2);
        EXPECT_FALSE(Physics::raycast(r.rayOrigin, Vec3::forward(), 8)) << r.prefab << ": the opened doorway is clear";
    }
}

}   // namespace
