/*
 * Checks rotation, reparenting and point conversion against poses worked out by hand, with +x
 * right, +y up and +z forward. Each test makes its objects in the fixture's own headless world and
 * compares vectors axis by axis within 1e-4, because rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    testsupport::HeadlessWorld hw;
    // Initialised from hw, so it has to stay declared after it.
    World& w = hw.world();
};

TEST_F(TransformTest, TurningAboutUpCarriesForwardTowardsRight) {
    Transform& t = w.createObject("T").transform();
    t.rotate(Vec3{0, 90, 0});
    expectNear(t.forward(), Vec3::right(), "forward after +90 about y");
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right(), "euler");
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down(), "+90 about x tips forward down");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    Transform& parent = w.createObject("P").transform();
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    Transform& child = w.createObject("C").transform();
    child.setPosition({10, 0, 4});

    // The child lies 4 along world +z from the parent. Turned +90 about y, the parent's local -x
    // points along world +z, and its scale of 2 halves the distance, which gives (-2, 0, 0).
    child.setParent(&parent);
    expectNear(child.position(), {10, 0, 4}, "world position kept");
    expectNear(child.localPosition(), {-2, 0, 0}, "local position recomputed");
    expectNear(child.lossyScale(), {1, 1, 1}, "world scale kept");

    parent.translate({0, 0, 1}, Space::World);
    expectNear(child.position(), {10, 0, 5}, "child rides along");

    child.setParent(nullptr);
    expectNear(child.position(), {10, 0, 5}, "leaving keeps the world position");

    Transform& other = w.createObject("O").transform();
    other.setLocalPosition({1, 0, 0});
    other.setParent(&parent, false);
    expectNear(other.localPosition(), {1, 0, 0}, "local kept");
    // Parent at (10, 0, 1) turned +90 about y and scaled 2: local +x becomes world -z, twice as long.
    expectNear(other.position(), {10, 0, -1}, "the local pose is kept, so the world pose moves");
}

TEST_F(TransformTest, OwnAndWorldAxesAndPointConversions) {
    Transform& t = w.createObject("T").transform();
    t.setRotation(Quat::euler(0, 90, 0));
    t.translate({0, 0, 1}, Space::Self);
    expectNear(t.position(), {1, 0, 0}, "own forward is world right");
    t.translate({0, 0, 1}, Space::World);
    expectNear(t.position(), {1, 0, 1}, "world forward");

    Vec3 p{3, -2, 7};
    expectNear(t.inverseTransformPoint(t.transformPoint(p)), p, "point round trip");
    expectNear(t.transformDirection({0, 0, 1}), {1, 0, 0}, "direction");

    t.lookAt({1, 0, 11});
    expectNear(t.forward(), {0, 0, 1}, "faces the point");
    // A turn of +90 about y takes (x, z) to (z, -x), so the point (1, 0, 1) lands on (1, 0, -1).
    t.rotateAround({0, 0, 0}, Vec3::up(), 90);
    expectNear(t.position(), {1, 0, -1}, "rotate around the origin");
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 rows[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 10, 0}};
    for (Vec3 e : rows) {
        Quat q = Quat::euler(e);
        // The rotations are compared, not the angles, since different triples can describe the
        // same turn: 350 about x is also -10.
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(Quat::angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

}   // namespace
