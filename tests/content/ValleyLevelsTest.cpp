// What every Valley level must hold besides a way through (which its replay proves): a fall line under all of
// its ground, so a ball that drops off any island ends the play instead of falling for ever, and at least one
// checkpoint, so a resurrection does not send the player back to the start.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

struct Bounds {
    Vec3 min, max;
};

Bounds boundsOf(const BoxCollider& box) {
    const Transform& t = box.transform();
    Vec3 s = t.lossyScale();
    Vec3 half{std::abs(box.size.x * s.x) / 2, std::abs(box.size.y * s.y) / 2, std::abs(box.size.z * s.z) / 2};
    Vec3 c = t.position() + Vec3{box.center.x * s.x, box.center.y * s.y, box.center.z * s.z};
    return {c - half, c + half};
}

class ValleyLevel : public ::testing::TestWithParam<int> {};

TEST_P(ValleyLevel, HasAFallLineUnderAllItsGroundAndACheckpoint) {
    const std::string scene = "level 1-" + std::to_string(GetParam());
    testsupport::HeadlessWorld hw;
    hw.load(scene);
    World& world = hw.world();

    GameObject* fallLine = world.findWithTag("deathline");
    ASSERT_TRUE(fallLine) << scene << " has no fall line";
    auto* line = fallLine->getComponent<BoxCollider>();
    ASSERT_TRUE(line && line->isTrigger);
    const Bounds under = boundsOf(*line);

    int ground = 0;
    for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (box->isTrigger || box == line) continue;
        ++ground;
        const Bounds b = boundsOf(*box);
        const std::string name = box->gameObject().name;
        EXPECT_GT(b.min.y, under.max.y) << name << " reaches below the fall line";
        EXPECT_GE(b.min.x, under.min.x) << name;
        EXPECT_LE(b.max.x, under.max.x) << name;
        EXPECT_GE(b.min.z, under.min.z) << name;
        EXPECT_LE(b.max.z, under.max.z) << name;
    }
    EXPECT_GT(ground, 0);
    EXPECT_FALSE(world.findGameObjectsWithTag("checkpoint").empty()) << scene;
    EXPECT_TRUE(world.findWithTag("successportal")) << scene;
}

INSTANTIATE_TEST_SUITE_P(Valley, ValleyLevel, ::testing::Range(1, 9), [](const ::testing::TestParamInfo<int>& info) {
    return "Level1_" + std::to_string(info.param);
});

}   // namespace
