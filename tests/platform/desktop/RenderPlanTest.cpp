// What the world renderer draws: frustum culling of bounding spheres, and batches by material and shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/RenderPlan.h"
#include "platform/fx/Model.h"

using namespace platform;
using namespace platform::desktop;

namespace {

// An eye at the origin looking along +z, 90° up and down, square picture, clip from 1 to 100.
Frustum lookingAlongZ() {
    return Frustum::fromViewProjection(
        viewProjectionOf({0, 0, 0}, Vec3::right(), Vec3::up(), Vec3::forward(), 90, 1, 1, 100));
}

TEST(RenderPlanTest, TheFrustumKeepsWhatTheEyeSeesAndDropsTheRest) {
    struct Case {
        Vec3 centre;
        float radius;
        bool seen;
        const char* why;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true, "straight ahead"},
        {{0, 0, -10}, 0.5f, false, "behind the eye"},
        {{0, 0, 0.2f}, 0.5f, false, "wholly nearer than the near plane"},
        {{0, 0, 0.2f}, 1.0f, true, "nearer than the near plane but reaching past it"},
        {{0, 0, 150}, 5, false, "beyond the far plane"},
        {{0, 0, 150}, 60, true, "beyond the far plane but big enough to reach into view"},
        {{-30, 0, 10}, 1, false, "far off to the left (the edge is at x = -10 there)"},
        {{-10.5f, 0, 10}, 1, true, "across the left edge"},
        {{0, 12, 10}, 1, false, "above the top edge"},
        {{0, -10.5f, 10}, 1, true, "across the bottom edge"},
    };
    Frustum f = lookingAlongZ();
    for (const Case& c : cases) { EXPECT_EQ(f.sees(c.centre, c.radius), c.seen) << c.why; }
}

TEST(RenderPlanTest, AScaledShapeIsCulledByItsWholeExtent) {
    // A valley floor: a plane 10 across scaled 40 times, its centre far to the side but its edge in view.
    Frustum f = lookingAlongZ();
    Vec3 centre{-200, -5, 20};
    EXPECT_FALSE(f.sees(centre, boundingRadius(MeshKind::Plane)));
    EXPECT_TRUE(f.sees(centre, boundingRadius(MeshKind::Plane) * 40));
}

// Two models, told apart in the descriptions as "/a" and "/b" (a built-in shape is its number).
const Model kModelA, kModelB;

std::string describe(const RenderPlan& plan) {
    std::string out;
    for (const Batch& b : plan.batches) {
        out += (b.transparent ? "T" : "O") + std::to_string(b.material) + "/" +
               (b.model ? std::string(b.model == &kModelA ? "a" : "b") : std::to_string(static_cast<int>(b.mesh))) +
               ":";
        for (int k = b.first; k < b.first + b.count; ++k) out += std::to_string(plan.items[k].source) + ",";
        out += " ";
    }
    return out;
}

TEST(RenderPlanTest, BatchesGroupMaterialAndShapeAndKeepSeeThroughOrder) {
    const MeshKind box = MeshKind::Box, ball = MeshKind::Sphere;
    struct Case {
        const char* what;
        std::vector<DrawItem> items;   // material, mesh, squared distance, see-through, source
        std::string expected;          // batches: O|T material/mesh: sources in drawing order
    } cases[] = {
        {"one material and shape is one call, nearest first",
         {{1, box, 30, false, 0}, {1, box, 10, false, 1}, {1, box, 20, false, 2}},
         "O1/0:1,2,0, "},
        {"another shape or material is another call; the nearest call goes first",
         {{1, box, 50, false, 0}, {1, ball, 5, false, 1}, {2, box, 20, false, 2}, {1, box, 40, false, 3}},
         "O1/1:1, O2/0:2, O1/0:3,0, "},
        {"see-through after opaque, far to near",
         {{3, ball, 5, true, 0}, {1, box, 50, false, 1}, {3, ball, 90, true, 2}},
         "O1/0:1, T3/1:2,0, "},
        {"see-through neighbours share a call only when nothing else is between them",
         {{3, ball, 90, true, 0}, {4, ball, 50, true, 1}, {3, ball, 10, true, 2}, {3, ball, 5, true, 3}},
         "T3/1:0, T4/1:1, T3/1:2,3, "},
        {"a model is a shape of its own: one call for its copies, apart from the built-in shape it stands on",
         {{1, box, 30, false, 0, &kModelA},
          {1, box, 10, false, 1},
          {1, box, 20, false, 2, &kModelA},
          {1, box, 25, false, 3, &kModelB}},
         "O1/0:1, O1/a:2,0, O1/b:3, "},
        {"see-through copies of two models never share a call",
         {{3, ball, 90, true, 0, &kModelA}, {3, ball, 50, true, 1, &kModelB}, {3, ball, 10, true, 2, &kModelB}},
         "T3/a:0, T3/b:1,2, "},
        {"nothing to draw", {}, ""},
    };
    for (const Case& c : cases) { EXPECT_EQ(describe(planBatches(c.items)), c.expected) << c.what; }
}

}   // namespace
