// The components on their own clock: lightning, the periodic blower, self-removal and the lighthouse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/Lighthouse.h"
#include "objects/LightOnOff.h"
#include "objects/ParticleTimerScript.h"
#include "objects/SelfDestroy.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RenderSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

TEST(LightOnOffTest, HoldsDimsStaysDarkFlashesAndStartsAgain) {
    testsupport::HeadlessWorld hw;
    hw.world().createObject("Lightning").addComponent<LightOnOff>();
    hw.frames(1);
    // The light, frame by frame, for two cycles.
    std::vector<float> light;
    for (int i = 0; i < 60 * 13; ++i) {
        EXPECT_EQ(RenderSettings::ambientIntensity, RenderSettings::reflectionIntensity) << "they change together";
        light.push_back(RenderSettings::ambientIntensity);
        hw.frames(1);
    }
    EXPECT_EQ(light[0], 0.5f);
    EXPECT_EQ(light[110], 0.5f) << "held for 2 s";
    // Dimming: steps of 0.005 every 0.01 s (here a frame each), about 100 of them.
    int firstDim = -1, dark = -1;
    for (int i = 0; i < static_cast<int>(light.size()); ++i) {
        if (firstDim < 0 && light[i] < 0.5f) firstDim = i;
        if (firstDim >= 0 && dark < 0 && light[i] <= 0) dark = i;
    }
    ASSERT_GT(firstDim, 0);
    EXPECT_NEAR(firstDim / 60.0, 2.0, 0.05);
    EXPECT_NEAR(light[firstDim], 0.495f, 1e-4);
    EXPECT_NEAR(dark - firstDim, 99, 2) << "about 100 steps from 0.5";
    EXPECT_GT(light[dark], -0.005f) << "may end a little below 0";
    // Then dark for 2 s, and the flash: 1, 0.5, 0.8, 0.5, each for 0.1 s.
    int flash = dark;
    while (light[flash] < 0.99f) ++flash;
    EXPECT_NEAR((flash - dark) / 60.0, 2.0, 0.05);
    std::vector<float> sequence;
    for (int i = flash; i < flash + 30; ++i) {
        if (sequence.empty() || sequence.back() != light[i]) sequence.push_back(light[i]);
    }
    EXPECT_EQ(sequence, (std::vector<float>{1.0f, 0.5f, 0.8f, 0.5f}));
    // The next cycle starts with the hold: the next flash comes a whole cycle later.
    int next = flash + 30;
    while (next < static_cast<int>(light.size()) && light[next] < 0.99f) ++next;
    ASSERT_LT(next, static_cast<int>(light.size()));
    EXPECT_NEAR((next - flash) / 60.0, 2 + 100 / 60.0 + 2 + 0.3, 0.15) << "hold, dim, dark, flash";
}

TEST(ParticleTimerScriptTest, ABlowerOnATimerIsOnAndOffInTurnStartingOn) {
    struct Row {
        bool fullBlower;
        float timer;
    };
    for (Row r : {Row{false, 3}, Row{true, 3}}) {
        testsupport::HeadlessWorld hw;
        GameObject& blower = hw.world().createObject("Blower");
        auto& particles = blower.addComponent<ParticleSystem>();
        particles.playOnAwake = false;
        auto& timer = blower.addComponent<ParticleTimerScript>();
        timer.timer = r.timer;
        timer.fullBlower = r.fullBlower;
        hw.frames(1);
        EXPECT_EQ(timer.particleSystemm.get(), &particles);
        // Whether it plays, sampled every half second over 12 s.
        std::vector<bool> on;
        for (int i = 0; i < 24; ++i) {
            on.push_back(particles.isPlaying());
            hw.seconds(0.5);
        }
        for (int i = 0; i < 24; ++i) {
            bool expected = r.fullBlower || (i / 6) % 2 == 0;   // 3 s on, 3 s off
            EXPECT_EQ(on[static_cast<std::size_t>(i)], expected)
                << (r.fullBlower ? "full" : "timed") << " at " << i * 0.5 << " s";
        }
    }
}

TEST(ParticleTimerScriptTest, ATimedBlowerPushesTheBallOnlyWhileItBlows) {
    testsupport::HeadlessWorld hw;
    World& w = hw.world();
    // The ball floats in a blower's stream blowing along +x, held back by drag.
    GameObject& ball = w.createObject("Player");
    ball.transform().setPosition({0, 0.5f, 0});
    auto& body = ball.addComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = 5;   // it comes to rest soon after the air stops
    ball.addComponent<SphereCollider>();
    GameObject& blower = w.createObject("Blower");
    blower.transform().setPosition({-2, 0.5f, 0});
    blower.transform().setEulerAngles({0, 90, 0});
    auto& air = blower.addComponent<ParticleSystem>();
    air.playOnAwake = false;
    air.shape = ParticleShape::Cone;
    air.shapeRadius = 0.2f;
    air.shapeAngle = 5;
    air.startSpeed = 12;
    air.startLifetime = 1;
    air.rateOverTime = 60;
    air.collisionEnabled = true;
    air.colliderForce = 0.15f;
    blower.addComponent<ParticleTimerScript>().timer = 2;
    // Distance blown in each half second: 2 s on, 2 s off, starting on.
    std::vector<float> moved;
    for (int i = 0; i < 8; ++i) {
        float from = ball.transform().position().x;
        hw.seconds(0.5);
        moved.push_back(ball.transform().position().x - from);
    }
    EXPECT_GT(moved[1] + moved[2] + moved[3], 0.5f) << "blown along while on";
    EXPECT_LT(moved[6] + moved[7], 0.1f * (moved[1] + moved[2] + moved[3])) << "no push while off";
    hw.seconds(1);
    float from = ball.transform().position().x;
    hw.seconds(1);
    EXPECT_GT(ball.transform().position().x - from, 0.1f) << "on again";
}

/// A small body falling from 3 units onto something named `landing`, with SelfDestroy's trigger around it.
struct Faller {
    explicit Faller(const char* landing, int destructTime = 5) {
        GameObject& ground = hw.world().createObject(landing);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {10, 1, 10};
        GameObject& rock = hw.world().createObject("Falling Rock");
        rock.transform().setPosition({0, 3, 0});
        rock.addComponent<Rigidbody>();
        rock.addComponent<SphereCollider>().radius = 0.3f;
        rock.addComponent<SphereCollider>().isTrigger = true;   // a little larger than the body
        rock.getComponents<SphereCollider>()[1]->radius = 0.4f;
        rock.addComponent<SelfDestroy>().destructTime = destructTime;
        alive = rock;
    }
    testsupport::HeadlessWorld hw;
    Handle<GameObject> alive;
};

TEST(SelfDestroyTest, GoesWhenItLandsOnAFloorOrADoor) {
    struct Row {
        const char* landing;
        bool goesOnLanding;
    };
    const Row rows[] = {{"Floor 3", true}, {"Door", true}, {"floor", false}, {"Ground", false}};
    for (const Row& r : rows) {
        Faller f(r.landing);
        f.hw.seconds(1.5);   // a 3-unit fall takes under a second
        EXPECT_EQ(!f.alive, r.goesOnLanding) << r.landing;
        f.hw.seconds(3.6);
        EXPECT_FALSE(f.alive) << r.landing << ": gone by its 5 seconds in any case";
    }
}

TEST(SelfDestroyTest, TouchingNothingItGoesAfterItsWholeSeconds) {
    testsupport::HeadlessWorld hw;
    GameObject& spark = hw.world().createObject("Spark");
    spark.addComponent<SelfDestroy>().destructTime = 2;
    Handle<GameObject> alive = spark;
    hw.seconds(1.95);
    EXPECT_TRUE(alive);
    hw.seconds(0.1);
    EXPECT_FALSE(alive);
}

TEST(LighthouseTest, TurnsAFullCircleInNineSecondsAboutItsOwnUp) {
    testsupport::HeadlessWorld hw;
    GameObject& light = hw.world().createObject("Lighthouse Lamp");
    light.transform().setEulerAngles({0, 0, 30});   // leaning: the turn is about its own up, not the world's
    const Vec3 up = light.transform().up();
    const Vec3 facing = light.transform().forward();
    light.addComponent<Lighthouse>();
    hw.seconds(2.25);
    EXPECT_NEAR(Vec3::dot(light.transform().forward(), facing), 0, 0.02f) << "a quarter turn";
    hw.seconds(6.75);
    EXPECT_NEAR(Vec3::dot(light.transform().forward(), facing), 1, 1e-3) << "a full circle in 9 s";
    EXPECT_NEAR(Vec3::dot(light.transform().up(), up), 1, 1e-4);
}

}   // namespace
