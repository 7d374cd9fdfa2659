// Bodies drawn between physics steps: smooth on screen at 120 frames a second, the simulation untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/desktop/MotionSmoothing.h"
#include "platform/physics/PhysicsScene.h"

using namespace platform;
using physicstest::PhysicsScene;

namespace {

// Shorter than the 0.02 s physics step the checks below assume, so one step spans 2.4 frames and
// some frames see no step at all.
constexpr float kFrame = 1.0f / 120.0f;
constexpr float kSpeed = 5;   // m/s along x

struct Path {
    std::vector<float> raw, drawn;   // x of the ball each frame: simulated, and as the picture shows it
};

}   // namespace

class MotionSmoothingTest : public PhysicsScene {
protected:
    // Without gravity, and well above the ground, the ball keeps its speed, so the ideal move per
    // frame is simply kSpeed * kFrame, about 0.042.
    GameObject& rolling() {
        GameObject& b = ball("Ball", {0, 5, 0});
        body(b).useGravity = false;
        body(b).setVelocity({kSpeed, 0, 0});
        return b;
    }
    // The order within a frame matters: step the world, prepare the smoothing from the result,
    // then ask for the correction. A null correction means the object is drawn where it is
    // simulated; without smoothing, drawn stays empty.
    Path play(GameObject& b, MotionSmoothing* smoothing, int frames) {
        Path r;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            float x = b.transform().position().x;
            r.raw.push_back(x);
            if (smoothing) {
                smoothing->prepare(world);
                const auto* c = smoothing->correctionFor(b.transform());
                r.drawn.push_back(c ? c->point(b.transform().position()).x : x);
            }
        }
        return r;
    }
};

TEST_F(MotionSmoothingTest, ABallMovesTheSameDistanceEveryFrameOnScreenAndAsBeforeInTheSimulation) {
    auto& smoothing = world.addSystem<MotionSmoothing>();
    GameObject& b = rolling();
    // A child (the ball's picture) is drawn with it.
    GameObject& look = world.createObject("Look", &b.transform());
    Path run = play(b, &smoothing, 48);

    bool rawStood = false, rawJumped = false;
    // The first frames are left out, so only the settled motion is judged.
    for (std::size_t i = 8; i < run.raw.size(); ++i) {
        SCOPED_TRACE(i);
        float rawStep = run.raw[i] - run.raw[i - 1], drawnStep = run.drawn[i] - run.drawn[i - 1];
        rawStood = rawStood || std::fabs(rawStep) < 1e-4f;
        // A physics step moves the ball 5 * 0.02 = 0.1 at once, above this limit of about 0.0625,
        // while an even frame's 0.042 stays below it.
        rawJumped = rawJumped || rawStep > kSpeed * kFrame * 1.5f;
        EXPECT_NEAR(drawnStep, kSpeed * kFrame, 2e-3f) << "the picture moves evenly";
        EXPECT_LE(run.drawn[i], run.raw[i] + 1e-4f) << "never ahead of the simulation";
        EXPECT_GE(run.drawn[i], run.raw[i] - kSpeed * 0.02f - 1e-4f) << "at most one step behind";
    }
    EXPECT_TRUE(rawStood && rawJumped) << "the steps alone would judder: some frames still, some a double move";
    const auto* own = smoothing.correctionFor(b.transform());
    ASSERT_NE(own, nullptr);
    // The same pointer is expected, not just an equal value, so a child cannot drift from its body
    // in the picture.
    EXPECT_EQ(smoothing.correctionFor(look.transform()), own);
    EXPECT_EQ(smoothing.correctionFor(world.createObject("Elsewhere").transform()), nullptr);
}

namespace {
/// A ball thrown over a floor, frame by frame at 120 a second: where the simulation has it.
std::vector<float> simulatedPath(bool smoothed) {
    // Each call builds a fresh world, so both runs start from the same state.
    testsupport::HeadlessWorld game;
    World& world = game.world();
    MotionSmoothing* smoothing = smoothed ? &world.addSystem<MotionSmoothing>() : nullptr;
    GameObject& floor = world.createObject("Floor");
    // The box is 1 high, so its top lies at y = 0, and the ball of radius 0.5 touches it when its
    // centre is at 0.5.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& b = world.createObject("Ball");
    b.transform().setPosition({0, 3, 0});
    b.addComponent<Rigidbody>().setVelocity({3, 0, 1});
    b.addComponent<SphereCollider>().radius = 0.5f;
    std::vector<float> path;
    for (int i = 0; i < 200; ++i) {
        world.step(kFrame);
        if (smoothing) smoothing->prepare(world);
        Vec3 p = b.transform().position();
        path.insert(path.end(), {p.x, p.y, p.z});
    }
    return path;
}
}   // namespace

TEST(MotionSmoothingSimulation, TheSimulationIsTheSameWithOrWithoutIt) {
    // Compared exactly, without a tolerance: the smoothing must not change even the last bit of
    // the simulation.
    EXPECT_EQ(simulatedPath(false), simulatedPath(true));
}

TEST_F(MotionSmoothingTest, ABallPutSomewhereElseIsDrawnThereAtOnce) {
    auto& smoothing = world.addSystem<MotionSmoothing>();
    GameObject& b = rolling();
    play(b, &smoothing, 10);
    // The ball has rolled less than half a metre by now, so blending between the old and new
    // places would draw it far from 40, well outside the 0.1 allowed below.
    b.transform().setPosition({40, 5, 0});   // a respawn at a checkpoint
    Path after = play(b, &smoothing, 3);
    for (std::size_t i = 0; i < after.raw.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after.drawn[i], after.raw[i], kSpeed * 0.02f + 1e-4f) << "not swept across the level";
    }
}
