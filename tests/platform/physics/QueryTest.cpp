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
    struct Row {
        const char* what;
        Vec3 origin, dir;
        float maxDistance;
        const char* expected;
    };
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
        if (got && r.expected) { EXPECT_EQ(hit.gameObject()->name, r.expected) << r.what; }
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
    struct Row {
        const char* what;
        ColliderKind kind;
        int direction;
        Vec3 parentScale;
        float expected;
    };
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
        ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::left(), 20, &hit)) << r.what;
        EXPECT_NEAR(hit.distance, r.expected, 0.01f) << r.what;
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

// Queries look only at what moved since the last one: each row moves a crate some way between two rays
// without a step, and the second ray must find the crate where it went, however the move came about.
TEST_F(PhysicsScene, QueriesSeeEveryWayCodeMovesAColliderBetweenSteps) {
    struct Row {
        const char* how;
        void (*move)(GameObject& crate, GameObject& holder, GameObject& other);
    };
    const Row rows[] = {
        {"its holder moved",
         [](GameObject&, GameObject& holder, GameObject&) {
             holder.transform().setPosition({0, 10, 0});
         }},
        {"its holder turned about the origin",
         [](GameObject&, GameObject& holder, GameObject&) {
             holder.transform().rotateAround({0, 5, 0}, Vec3::forward(), 180);
         }},
        {"moved under another holder",
         [](GameObject& crate, GameObject&, GameObject& other) {
             crate.transform().setParent(&other.transform(), false);
         }},
        {"moved twice, the first time back and forth",
         [](GameObject& crate, GameObject& holder, GameObject&) {
             holder.transform().setPosition({0, 3, 0});
             holder.transform().setPosition({0, 0, 0});
             crate.transform().setLocalPosition({0, 10, 0});
         }},
    };
    for (const Row& r : rows) {
        GameObject& holder = world.createObject("Holder");
        GameObject& other = world.createObject("Other");
        other.transform().setPosition({0, 10, 0});
        GameObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1}, false, &holder.transform());
        steps(1);
        ASSERT_TRUE(Physics::raycast({-5, 0, 0}, Vec3::right(), 10)) << r.how;
        r.move(crate, holder, other);
        EXPECT_FALSE(Physics::raycast({-5, 0, 0}, Vec3::right(), 10)) << r.how;
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({-5, 10, 0}, Vec3::right(), 10, &hit)) << r.how;
        EXPECT_EQ(hit.gameObject(), &crate) << r.how;
        world.destroy(holder);
        world.destroy(other);
        steps(1);
    }
}

// A collider moved and then destroyed within one frame, before any query: its transform leaves the list of
// moved ones with it, and the next query neither finds it nor reads freed memory.
TEST_F(PhysicsScene, AColliderMovedAndDestroyedBeforeTheNextQueryIsGone) {
    GameObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    GameObject& stays = box("Stays", {0, 0, 3}, {1, 1, 1});
    steps(1);
    crate.transform().setPosition({0, 0, 1});
    stays.transform().setPosition({0, 0, 6});
    world.destroy(crate);
    steps(1);
    EXPECT_FALSE(Physics::raycast({-5, 0, 1}, Vec3::right(), 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 0, 6}, Vec3::right(), 10, &hit));
    EXPECT_EQ(hit.gameObject(), &stays);
}

// Field changes are taken at the step, not at every query: a query after the step sees the new size.
TEST_F(PhysicsScene, AColliderFieldChangedByCodeCountsFromTheNextStep) {
    GameObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    steps(1);
    crate.getComponent<BoxCollider>()->size = {1, 6, 1};
    steps(1);
    EXPECT_TRUE(Physics::raycast({-5, 2.5f, 0}, Vec3::right(), 10));
}

// Many segments in one call answer as one ray each would, a segment of no length meeting nothing.
TEST_F(PhysicsScene, SegmentsInOneCallAnswerAsSeparateRays) {
    box("Near", {0, 0, 0}, {1, 1, 1});
    box("Far", {4, 0, 0}, {1, 1, 1});
    box("Zone", {0, 3, 0}, {1, 1, 1}, true);
    steps(1);
    const std::vector<Vec3> from{{-5, 0, 0}, {2, 0, 0}, {-5, 3, 0}, {-5, 7, 0}, {-5, 0, 0}};
    const std::vector<Vec3> to{{5, 0, 0}, {10, 0, 0}, {5, 3, 0}, {5, 7, 0}, {-5, 0, 0}};
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::system()->raycastSegments(from, to, hits, QueryTriggers::Ignore), 2);
    ASSERT_EQ(hits.size(), from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        RaycastHit one;
        const Vec3 path = to[i] - from[i];
        const bool met = path.magnitude() > 0 &&
                         Physics::raycast(from[i], path.normalized(), path.magnitude(), &one, QueryTriggers::Ignore);
        EXPECT_EQ(hits[i].gameObject(), met ? one.gameObject() : nullptr) << "segment " << i;
        if (met) { EXPECT_NEAR(hits[i].distance, one.distance, 1e-4f) << "segment " << i; }
    }
    EXPECT_EQ(hits[1].gameObject()->name, "Far");
}

TEST_F(PhysicsScene, OverlapSphere) {
    box("Near", {1, 0, 0}, {1, 1, 1});
    box("Zone", {0, 1.2f, 0}, {1, 1, 1}, true);
    box("Far", {5, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.8f)), (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.8f, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Near"}));
}
