// Ray casts, sphere casts and overlaps: triggers seen, the collider around the origin skipped, shapes scaled
// by their object's world scale, and static geometry that code moves.
#include <algorithm>

#include "PhysicsScene.h"

using namespace physicstest;

// The ball's centre is at y 5 and its radius is 0.5, so the ray starts inside the ball's own
// sphere. A query passes over a collider that holds its origin, which is what lets a ground test
// start from the centre. Triggers count unless the caller asks otherwise, so the pad is found.
TEST_F(PhysicsScene, GroundedRayIgnoresTheBallsOwnColliderButSeesATrigger) {
    GameObject& b = ball("Player", {0, 5, 0});
    body(b).useGravity = false;
    box("Pad", {0, 4.35f, 0}, {2, 0.2f, 2}, true);   // top at 4.45, 0.55 below the ball's centre
    // Gravity is off, so the step leaves the ball at y 5 and the distances below can be checked
    // closely.
    steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(b.transform().position(), Vec3::down(), 0.6f, &hit));
    EXPECT_EQ(hit.gameObject()->name, "Pad");
    EXPECT_NEAR(hit.distance, 0.55f, 2e-3f);
    expectNear(hit.point, {0, 4.45f, 0}, 2e-3f);
    expectNear(hit.normal, {0, 1, 0}, 1e-3f);
    // The pad was built without a body, so the hit carries a collider but an empty rigidbody.
    EXPECT_FALSE(hit.rigidbody);
    // With triggers ignored nothing is left in reach: the sphere is skipped and the pad does not
    // count.
    EXPECT_FALSE(Physics::raycast(b.transform().position(), Vec3::down(), 0.6f, nullptr, QueryTriggers::Ignore));

    // From outside, the ball is hit first; all hits come nearest first.
    auto all = Physics::raycastAll({0, 10, 0}, Vec3::down(), 20);
    // From y 10 the ball's top is at 5.5, 4.5 away, and the pad's top at 4.45 is 5.55 away.
    // Starting outside the ball makes its collider count again.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name, "Player");
    EXPECT_EQ(all[0].rigidbody.get(), &body(b));
    EXPECT_NEAR(all[0].distance, 4.5f, 2e-3f);
    EXPECT_EQ(all[1].gameObject()->name, "Pad");
}

TEST_F(PhysicsScene, GroundedBallOnTheFloor) {
    floor();
    GameObject& b = ball("Player", {0, 0.5f, 0});
    // 0.4 s lets the contact settle. The solver may leave the ball slightly above or below exact
    // touch, hence the wider tolerance of 0.02 on the distance.
    steps(20);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(b.transform().position(), Vec3::down(), 0.6f, &hit));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    b.transform().setPosition({0, 3, 0});   // a jump, as the next step's ground test sees it
    // From y 3 the ray ends at 2.4, well above the floor. No step runs after the move, so the
    // query must start from the new position.
    EXPECT_FALSE(Physics::raycast(b.transform().position(), Vec3::down(), 0.6f));
}

TEST_F(PhysicsScene, RayEdgeCases) {
    box("Block", {0, 0, 0}, {2, 2, 2});
    box("Wall", {5, 0, 0}, {1, 2, 2});
    struct Row { const char* what; Vec3 origin, dir; float maxDistance; const char* expected; };
    // The block spans x -1 to 1 and the wall 4.5 to 5.5. From x -5 the block's face is 4 away, so
    // a reach of 3.9 just misses it. From the origin the ray is inside the block and goes on to
    // the wall 4.5 away. A zero direction is a plain miss, not an error.
    const Row rows[] = {
        {"starts inside the block: the wall is next", {0, 0, 0}, {1, 0, 0}, 10, "Wall"},
        {"from outside the block hits it", {-5, 0, 0}, {1, 0, 0}, 10, "Block"},
        {"direction need not be unit length", {-5, 0, 0}, {7, 0, 0}, 10, "Block"},
        {"too short", {-5, 0, 0}, {1, 0, 0}, 3.9f, nullptr},
        {"zero direction", {-5, 0, 0}, {0, 0, 0}, 10, nullptr},
        {"unlimited distance", {-500, 0, 0}, {1, 0, 0}, kQueryInfinity, "Block"},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 10, nullptr},
    };
    for (const Row& r : rows) {
        RaycastHit hit;
        bool got = Physics::raycast(r.origin, r.dir, r.maxDistance, &hit);
        EXPECT_EQ(got, r.expected != nullptr) << r.what;
        // The name is read only when a hit was both found and expected, so a wrong result is
        // reported without following an empty hit.
        if (got && r.expected) {
            EXPECT_EQ(hit.gameObject()->name, r.expected) << r.what;
        }
    }
}

TEST_F(PhysicsScene, SphereCast) {
    box("Wall", {5, 0, 0}, {1, 4, 4});
    box("Zone", {2, 0, 0}, {0.5f, 4, 4}, true);
    // Spans x -0.5 to 0.5, so it would be met at distance 0 if starting overlaps counted.
    box("Around", {0, 0, 0}, {1, 1, 1});   // overlaps the sphere where it starts: not hit

    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, Vec3::right(), 10, &hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);   // the centre stops one radius short of the face at 4.5
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    expectNear(hit.normal, {-1, 0, 0}, 0.02f);

    // Triggers are included by default here. The zone's near face is at x 1.75, so the sphere
    // touches it after 1.25, before the wall at 4.0, and the order of the names checks the sorting
    // too.
    auto all = Physics::sphereCastAll({0, 0, 0}, 0.5f, Vec3::right(), 10);
    std::vector<std::string> names;
    for (const auto& h : all) names.push_back(h.gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall"}));
    // A reach of 1.0 ends 0.25 short of the zone.
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.5f, Vec3::right(), 1.0f, &hit));
    // A sphere passing beside the wall misses it; a wider one touches.
    EXPECT_FALSE(Physics::sphereCast({0, 3, 0}, 0.5f, Vec3::right(), 10, nullptr, QueryTriggers::Ignore));
    // The wall's top is at y 2. Centred at y 3, a radius of 0.5 reaches down to 2.5 and misses,
    // while 1.2 reaches down to 1.8. The zone is just as tall, so triggers are ignored to keep it
    // from giving the hit.
    EXPECT_TRUE(Physics::sphereCast({0, 3, 0}, 1.2f, Vec3::right(), 10, nullptr, QueryTriggers::Ignore));
}

TEST_F(PhysicsScene, ShapesFollowTheWorldScale) {
    struct Row { const char* what; ColliderKind kind; int direction; Vec3 parentScale; float expected; };
    // Each expected distance is 10 minus the shape's half extent along x. The sphere's radius
    // takes the largest axis, 0.5 x 2 = 1, even though the ray runs along x, where the scale is 1.
    // The capsule's half height of 1 doubles when it lies along x, and its radius of 0.5 doubles
    // when it stands along y. A negative scale gives the same size as its positive.
    const Row rows[] = {
        {"sphere, largest axis", ColliderKind::Sphere, 1, {1, 2, 1}, 10 - 1.0f},
        {"box, per axis", ColliderKind::Box, 1, {3, 1, 1}, 10 - 1.5f},
        {"capsule along x, lengthened", ColliderKind::Capsule, 0, {2, 1, 1}, 10 - 2.0f},
        {"capsule along y, widened", ColliderKind::Capsule, 1, {2, 1, 1}, 10 - 1.0f},
        {"mirrored", ColliderKind::Box, 1, {-3, 1, 1}, 10 - 1.5f},
    };
    for (const Row& r : rows) {
        GameObject& parent = world.createObject("Parent");
        parent.transform().setLocalScale(r.parentScale);
        GameObject& g = world.createObject("Shape", &parent.transform());
        if (r.kind == ColliderKind::Sphere) g.addComponent<SphereCollider>();   // radius 0.5
        if (r.kind == ColliderKind::Box) g.addComponent<BoxCollider>();         // size 1
        if (r.kind == ColliderKind::Capsule) {
            auto& c = g.addComponent<CapsuleCollider>();   // radius 0.5, height 2
            c.direction = r.direction;
        }
        RaycastHit hit;
        // No step runs between building the shape and casting, so the query itself must pick up
        // new colliders and the parent's scale.
        ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::left(), 20, &hit)) << r.what;
        EXPECT_NEAR(hit.distance, r.expected, 0.01f) << r.what;
        // Every row builds its shape at the origin, so the old one must be gone before the next
        // ray is cast.
        world.destroy(parent);
        steps(1);
    }
}

TEST_F(PhysicsScene, StaticColliderMovedByCode) {
    GameObject& door = box("Door", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 0, 0}, Vec3::right(), 10, &hit));
    door.transform().setPosition({0, 10, 0});   // no step between: the query sees the move
    EXPECT_FALSE(Physics::raycast({-5, 0, 0}, Vec3::right(), 10));
    ASSERT_TRUE(Physics::raycast({-5, 10, 0}, Vec3::right(), 10, &hit));
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
    // A resting ball notices when the ground it sleeps on goes.
    GameObject& ground = box("Ground", {20, -0.5f, 0}, {4, 1, 4});
    GameObject& b = ball("Ball", {20, 0.5f, 0});
    // Six seconds, long enough for the ball to come to rest and fall asleep; the next assertion
    // makes sure the wake-up is really tested.
    steps(300);
    ASSERT_TRUE(body(b).isSleeping());
    ground.transform().setPosition({20, -50, 0});
    // Free fall for 0.4 s is about 0.8 units, taking the ball from 0.5 to roughly -0.3. The margin
    // is small, so a ball that wakes late fails as well as one that never wakes.
    steps(20);
    EXPECT_LT(b.transform().position().y, 0.0f);
}

TEST_F(PhysicsScene, OverlapSphere) {
    box("Near", {1, 0, 0}, {1, 1, 1});
    box("Zone", {0, 1.2f, 0}, {1, 1, 1}, true);
    box("Far", {5, 0, 0}, {1, 1, 1});
    // Sorts the names, so the tests do not depend on the order in which overlaps are returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The near box starts at x 0.5 and the zone at y 0.7, both within 0.8 of the origin; the far
    // box starts at x 4.5.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.8f)), (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.8f, QueryTriggers::Ignore)), (std::vector<std::string>{"Near"}));
}
