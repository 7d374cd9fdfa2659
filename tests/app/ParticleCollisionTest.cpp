// Particle collision in the running game: the effects system casts particle paths through physics and the
// object hit is told which emitter it was (the flames and acid rules hang on this).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

class HitCounter : public Component {
public:
    std::vector<std::string> hits;
    void onParticleCollision(GameObject& emitter) override { hits.push_back(emitter.name); }
};

/// A still ball at the origin, a trigger zone above it, and an emitter above both dropping particles.
struct DropScene {
    HitCounter* ball = nullptr;
    HitCounter* zone = nullptr;
    ParticleSystem* flames = nullptr;

    explicit DropScene(World& w, bool collision) {
        GameObject& b = w.createObject("Ball");
        auto& rb = b.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        b.addComponent<SphereCollider>().radius = 0.5f;
        ball = &b.addComponent<HitCounter>();

        GameObject& z = w.createObject("Zone");
        z.transform().setPosition({0, 1.2f, 0});
        auto& box = z.addComponent<BoxCollider>();
        box.size = {4, 0.2f, 4};
        box.isTrigger = true;
        zone = &z.addComponent<HitCounter>();

        GameObject& e = w.createUnborn("Flames");
        e.transform().setPosition({0, 2, 0});
        flames = &e.addComponent<ParticleSystem>();
        flames->playOnAwake = false;
        flames->shape = ParticleShape::Point;
        flames->startSpeed = 0;
        flames->gravityModifier = 2;
        flames->rateOverTime = 0;
        flames->burstCount = 10;
        flames->startLifetime = 10;
        flames->collisionEnabled = collision;
        w.bringToLife(e);
    }
};

}   // namespace

TEST(ParticleCollisionTest, ParticlesHittingABallTellItTheEmitterAndPassThroughTriggerZones) {
    testsupport::HeadlessWorld hw;
    DropScene scene(hw.world(), true);
    hw.frames(2);   // physics sees the new colliders
    scene.flames->play();
    hw.seconds(1);
    EXPECT_EQ(scene.ball->hits, std::vector<std::string>{"Flames"}) << "ten particles in one frame, one report";
    EXPECT_TRUE(scene.zone->hits.empty()) << "a trigger zone is not a surface";
    EXPECT_EQ(scene.flames->particleCount(), 0) << "the particles ended on the ball";
}

TEST(ParticleCollisionTest, WithoutTheCollisionModuleParticlesFallThroughTheBall) {
    testsupport::HeadlessWorld hw;
    DropScene scene(hw.world(), false);
    hw.frames(2);
    scene.flames->play();
    hw.seconds(1);
    EXPECT_TRUE(scene.ball->hits.empty());
    EXPECT_EQ(scene.flames->particleCount(), 10);
}
