// Contacts and triggers: enter, stay and exit to both sides, the touched collider of a compound body,
// contact points and relative velocity, pairs that end silently, and particle hits.
#include "PhysicsScene.h"

using namespace physicstest;

TEST_F(PhysicsScene, TriggerEnterStayExitReachBothSides) {
    // A box zone, and a sphere zone (sphere over sphere is decided without Bullet's narrow phase), both
    // 3 units across for a ball of radius 0.5 at 5 units/s: in at x = -1.5, out at x = 1.5.
    struct Row {
        const char* what;
        bool sphere;
        bool zoneOnBody;
    };
    const Row rows[] = {
        {"box zone", false, false},
        {"sphere zone", true, false},
        {"sphere zone on a kinematic body", true, true},
    };
    for (const Row& r : rows) {
        GameObject& zone = world.createObject("Zone");
        if (r.sphere) {
            auto& c = zone.addComponent<SphereCollider>();
            c.radius = 1;
            c.isTrigger = true;
        } else {
            auto& c = zone.addComponent<BoxCollider>();
            c.size = {2, 2, 2};
            c.isTrigger = true;
        }
        if (r.zoneOnBody) zone.addComponent<Rigidbody>().isKinematic = true;
        auto& zoneLog = zone.addComponent<ContactLog>();
        GameObject& b = ball("Ball", {-3, 0, 0});
        body(b).useGravity = false;
        body(b).setVelocity({5, 0, 0});
        auto& ballLog = b.addComponent<ContactLog>();
        steps(60);

        const std::vector<std::string> ballSeen = {"triggerEnter Zone", "triggerStay Zone", "triggerExit Zone"};
        const std::vector<std::string> zoneSeen = {"triggerEnter Ball", "triggerStay Ball", "triggerExit Ball"};
        EXPECT_EQ(ballLog.folded(), ballSeen) << r.what;
        EXPECT_EQ(zoneLog.folded(), zoneSeen) << r.what;
        // 3 units of overlap at 5 units/s: 30 steps, give or take the step the overlap starts in.
        EXPECT_NEAR(ballLog.count("triggerStay") + 1, 30, 1) << r.what;
        EXPECT_EQ(zoneLog.log.size(), ballLog.log.size()) << r.what;
        EXPECT_NEAR(body(b).velocity().x, 5, 1e-5f) << r.what << ": a trigger does not block";
        world.destroy(zone);
        world.destroy(b);
        steps(1);
    }
}

TEST_F(PhysicsScene, KinematicAndStaticSidesOfTriggerPairs) {
    // A trigger pair needs a rigid body on one side; a static zone over static geometry tells nobody.
    struct Row {
        const char* what;
        bool bodyOnMover;
        bool kinematic;
        bool told;
    };
    const Row rows[] = {
        {"kinematic body into static zone", true, true, true},
        {"dynamic body into static zone", true, false, true},
        {"static collider moved into static zone", false, false, false},
    };
    for (const Row& r : rows) {
        GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto& zoneLog = zone.addComponent<ContactLog>();
        GameObject& mover = box("Mover", {-3, 0, 0}, Vec3::one());
        if (r.bodyOnMover) {
            auto& rb = mover.addComponent<Rigidbody>();
            rb.isKinematic = r.kinematic;
            rb.useGravity = false;
        }
        mover.addComponent<Mover>().velocity = {5, 0, 0};
        steps(20);
        EXPECT_EQ(zoneLog.count("triggerEnter"), r.told ? 1 : 0) << r.what;
        world.destroy(zone);
        world.destroy(mover);
        steps(1);
    }
}

TEST_F(PhysicsScene, TouchedColliderOfACompoundBodyIsTheChildNamedBody) {
    // An enemy: a body with a head collider on its root and its hurting part on a child named "Body".
    GameObject& enemy = world.createObject("Eenemy");
    enemy.transform().setPosition({0, 1, 0});
    auto& erb = enemy.addComponent<Rigidbody>();
    erb.isKinematic = true;
    enemy.addComponent<SphereCollider>().center = {0, 1.5f, 0};
    auto& enemyLog = enemy.addComponent<ContactLog>();
    GameObject& part = box("Body", {3, 1, 0}, {1, 2, 1}, false, &enemy.transform());
    auto& partLog = part.addComponent<ContactLog>();

    GameObject& b = ball("Player", {0, 1, 0});
    body(b).useGravity = false;
    body(b).setVelocity({4, 0, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(40);

    ASSERT_GE(ballLog.log.size(), 1u);
    EXPECT_EQ(ballLog.log.front(), "collisionEnter Eenemy/Body");   // the body's object, the touched child
    EXPECT_EQ(enemyLog.log.front(), "collisionEnter Player/Player");
    EXPECT_EQ(partLog.log.front(), "collisionEnter Player/Player");   // the child's own object is told too
    EXPECT_EQ(ballLog.count("collisionEnter"), 1);
    EXPECT_LT(b.transform().position().x, 2.1f);   // stopped by the part

    // Ray casts name the same child and its body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 1, 0}, Vec3::right(), 20, &hit));
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.gameObject()->name, "Player");
    ASSERT_TRUE(Physics::raycast({6, 1, 0}, Vec3::left(), 20, &hit));
    EXPECT_EQ(hit.gameObject()->name, "Body");
    EXPECT_EQ(hit.rigidbody.get(), &erb);
}

TEST_F(PhysicsScene, ContactPointsNormalsAndRelativeVelocity) {
    GameObject& ground = floor();
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& b = ball("Ball", {0, 3, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(60);

    ASSERT_EQ(ballLog.count("collisionEnter"), 1);
    EXPECT_EQ(ballLog.log.front(), "collisionEnter Floor/Floor");
    ASSERT_FALSE(ballLog.firstContacts.empty());
    const ContactPoint& p = ballLog.firstContacts.front();
    EXPECT_NEAR(p.point.y, 0, 0.1f);
    expectNear(p.normal, {0, 1, 0}, 1e-3f, "from the floor towards the ball");
    ASSERT_FALSE(groundLog.firstContacts.empty());
    expectNear(groundLog.firstContacts.front().normal, {0, -1, 0}, 1e-3f, "from the ball towards the floor");
    // Falling about 2.5 units: it meets the floor at about 7 units/s.
    EXPECT_LT(ballLog.enterRelativeVelocity.y, -6.0f);
    EXPECT_NEAR(groundLog.enterRelativeVelocity.y, -ballLog.enterRelativeVelocity.y, 1e-5f);
    // Resting: a stay every step, never an exit.
    EXPECT_EQ(ballLog.count("collisionExit"), 0);
    EXPECT_GT(ballLog.count("collisionStay"), 20);

    // Lifted away: one exit each, with no contact points.
    b.transform().setPosition({0, 5, 0});
    steps(2);
    EXPECT_EQ(ballLog.count("collisionExit"), 1);
    EXPECT_EQ(groundLog.count("collisionExit"), 1);
}

TEST_F(PhysicsScene, DisablingOrDestroyingEndsPairsSilently) {
    enum class End { DestroyZone, DisableZoneCollider, DeactivateBall, DisableBallCollider };
    struct Row {
        const char* what;
        End how;
    };
    const Row rows[] = {
        {"zone destroyed", End::DestroyZone},
        {"zone collider disabled", End::DisableZoneCollider},
        {"ball deactivated", End::DeactivateBall},
        {"ball collider disabled", End::DisableBallCollider},
    };
    for (const Row& r : rows) {
        GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        Handle<GameObject> zoneHandle(zone);
        Handle<ContactLog> zoneLog(zone.addComponent<ContactLog>());
        GameObject& b = ball("Ball", {0, 0, 0});
        body(b).useGravity = false;
        auto& ballLog = b.addComponent<ContactLog>();
        steps(3);
        ASSERT_EQ(ballLog.count("triggerEnter"), 1) << r.what;
        switch (r.how) {
            case End::DestroyZone:
                world.destroy(zone);
                break;
            case End::DisableZoneCollider:
                zone.getComponent<Collider>()->setEnabled(false);
                break;
            case End::DeactivateBall:
                b.setActive(false);
                break;
            case End::DisableBallCollider:
                b.getComponent<Collider>()->setEnabled(false);
                break;
        }
        steps(1);   // a destruction happens at the end of this frame, after its step's reports
        const std::size_t ballCalls = ballLog.log.size();
        const std::size_t zoneCalls = zoneLog ? zoneLog->log.size() : 0;
        steps(5);
        EXPECT_EQ(ballLog.count("triggerExit"), 0) << r.what;
        EXPECT_EQ(ballLog.log.size(), ballCalls) << r.what << ": no more stays";
        if (zoneLog) {
            EXPECT_EQ(zoneLog->count("triggerExit"), 0) << r.what;
            EXPECT_EQ(zoneLog->log.size(), zoneCalls) << r.what << ": no more stays";
        }
        world.destroy(b);
        if (zoneHandle) world.destroy(*zoneHandle);
        steps(1);
    }
}

TEST_F(PhysicsScene, ReenabledColliderEntersAgain) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& b = ball("Ball", {0, 0, 0});
    body(b).useGravity = false;
    auto& ballLog = b.addComponent<ContactLog>();
    steps(2);
    zone.getComponent<Collider>()->setEnabled(false);
    steps(2);
    zone.getComponent<Collider>()->setEnabled(true);
    steps(2);
    const std::vector<std::string> seen = {"triggerEnter Zone", "triggerStay Zone", "triggerEnter Zone",
                                           "triggerStay Zone"};
    EXPECT_EQ(ballLog.folded(), seen);
}

TEST_F(PhysicsScene, CallbacksMayDestroyWhatTheyTouch) {
    // A pickup removes itself on entry, the way coins do; the other side is still told, and no exit follows.
    class Pickup : public Component {
    public:
        void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
    };
    GameObject& coin = box("Coin", {0, 0, 0}, Vec3::one(), true);
    coin.addComponent<Pickup>();
    GameObject& b = ball("Ball", {-2, 0, 0});
    body(b).useGravity = false;
    body(b).setVelocity({5, 0, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(30);
    // Whichever side heard first, the pair ended with the coin: at most the entry, never a stay or an exit.
    EXPECT_LE(ballLog.count("triggerEnter"), 1);
    EXPECT_EQ(ballLog.count("triggerStay"), 0);
    EXPECT_EQ(ballLog.count("triggerExit"), 0);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-3f);   // the coin never blocked it
}

TEST_F(PhysicsScene, ParticleHitTellsTheBodyAndTheTouchedObject) {
    GameObject& flames = world.createObject("Flames");
    GameObject& b = ball("Player", {0, 5, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    GameObject& part = box("Body", {0, 0, 0}, Vec3::one(), false, &b.transform());
    auto& partLog = part.addComponent<ContactLog>();
    Physics::reportParticleHit(flames, *part.getComponent<Collider>());
    EXPECT_EQ(ballLog.log, std::vector<std::string>{"particle Flames"});
    EXPECT_EQ(partLog.log, std::vector<std::string>{"particle Flames"});
    Physics::reportParticleHit(flames, *b.getComponent<Collider>());
    EXPECT_EQ(ballLog.count("particle"), 2);
    EXPECT_EQ(partLog.count("particle"), 1);
}

TEST_F(PhysicsScene, ExitsAreToldBeforeEntersOfTheSameStep) {
    // Moving from one zone straight into another: the game detaches from the first and attaches to the
    // second, so the second must be heard last.
    box("First", {0, 0, 0}, {2, 2, 2}, true);
    box("Second", {10, 0, 0}, {2, 2, 2}, true);
    GameObject& b = ball("Ball", {0, 0, 0});
    body(b).useGravity = false;
    auto& ballLog = b.addComponent<ContactLog>();
    steps(2);
    b.transform().setPosition({10, 0, 0});
    ballLog.log.clear();
    steps(1);
    EXPECT_EQ(ballLog.log, (std::vector<std::string>{"triggerExit First", "triggerEnter Second"}));
}

TEST_F(PhysicsScene, FieldChangesTakeEffectAtTheNextStep) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& b = ball("Ball", {-3, 0, 0});
    body(b).useGravity = false;
    auto& ballLog = b.addComponent<ContactLog>();
    // A trigger made solid stops the ball instead of letting it through.
    zone.getComponent<Collider>()->isTrigger = false;
    body(b).setVelocity({5, 0, 0});
    steps(40);
    EXPECT_EQ(ballLog.count("triggerEnter"), 0);
    EXPECT_EQ(ballLog.count("collisionEnter"), 1);
    EXPECT_LT(b.transform().position().x, -1.4f);

    // Growing an object grows its collider: the enemy that swallows the ball grows by 1 on each axis.
    zone.transform().setLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, Vec3::down(), 20, &hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.y, 2.0f, 2e-3f);
    // And a body's own scale: its sphere of radius 0.5 becomes one of radius 1.
    b.transform().setPosition({-10, 0, 0});
    b.transform().setLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::raycast({-10, 10, 0}, Vec3::down(), 20, &hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 2e-3f);
    EXPECT_EQ(hit.rigidbody.get(), &body(b));
}
