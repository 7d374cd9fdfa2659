// Particle systems: play, stop and is-playing over a cycle, emission, motion on the scaled frame time,
// replayable randomness, template copies and collision reports through the physics hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/ParticleSystem.h"

using namespace platform;

namespace {

// Steps particle systems through a known number of frames and checks counts, times and positions
// against values worked out from their settings. The fixture seeds the random numbers and installs
// the effects system; emitter() builds a configured system and frames() steps the world, which
// advances it. Some tests call simulate() on a system instead, to choose their own step lengths.
// The replay test builds a new world for each run, and the collision fixture adds a floor and a
// hook that stands in for physics. Settings have to be in place before play(), which emits the
// burst at once.
constexpr float kFrame = 1.0f / 60.0f;

/// A world with the effects system and a fixed seed; emitters are set up before they come to life, silent
/// (no play on awake, no rate) unless the test says otherwise.
class ParticleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is shared by the whole process, so without a seed the particles here would
        // depend on the tests that ran before.
        Random::seed(42);
        registerFxComponents();
        fx = &installFx(world);
    }

    // Play on awake takes effect in bringToLife, so a setting made after that call would come too
    // late for it. The silent defaults are set before setup runs, which lets setup override them.
    // The system belongs to the world, and the reference is good until the object is destroyed.
    ParticleSystem& emitter(const std::function<void(ParticleSystem&)>& setup, const std::string& name = "Emitter") {
        GameObject& g = world.createUnborn(name);
        auto& ps = g.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.rateOverTime = 0;
        setup(ps);
        world.bringToLife(g);
        return ps;
    }
    // Passes unscaled time, 60 frames to the second; the time scale is applied further in, so
    // frames(60) may age particles by less than a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    World world;
    // Set in SetUp; the collision fixture needs it to install its hook.
    FxSystem* fx = nullptr;
};

// Copies the positions, so the result outlives the system and the world it came from.
std::vector<Vec3> positionsOf(const ParticleSystem& ps) {
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

}   // namespace

// ================================================================================== play, stop, duration =====

TEST_F(ParticleWorld, OneShotCycleEmitsForItsDurationThenPlaysUntilItsParticlesDie) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.loop = false;
        p.duration = 1;
        p.rateOverTime = 30;
        p.startLifetime = 0.5f;
    });
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    frames(30);
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);
    EXPECT_TRUE(ps.isEmitting());
    // 61 frames in all, one more than the cycle's 60, so that rounding in the summed frame times
    // cannot leave the cycle just short of its end.
    frames(31);   // past the one-second cycle
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "a finished one-shot still plays while its particles live";
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_FLOAT_EQ(ps.time(), 1);
    // Now at 92 frames, about 1.53 s. A particle made at the very end of the cycle dies at 1.5 s.
    frames(31);   // the last particles, half a second old, are gone
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleWorld, StopEndsPlayingAtOnceWhileParticlesDieOut) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.rateOverTime = 60;
        p.startLifetime = 1;
    });
    ps.play();
    frames(30);
    // The count at the moment of stopping is the upper bound for the frame after it.
    const int out = ps.particleCount();
    ASSERT_GT(out, 0);
    ps.stop();
    // "Start the dust if it is not playing" must be able to start it again right away.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    EXPECT_FLOAT_EQ(ps.time(), 0);
    frames(1);
    EXPECT_LE(ps.particleCount(), out) << "nothing new is emitted after stop";
    EXPECT_GT(ps.particleCount(), 0) << "existing particles live on";
    // With the frame before, 61 frames have passed since stop, just over the lifetime of one
    // second, so even the youngest particle is gone.
    frames(60);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    // Playing again restarts the cycle; stopAndClear removes what is out at once.
    ps.play();
    frames(10);
    EXPECT_NEAR(ps.time(), 10 * kFrame, 1e-4f);
    EXPECT_GT(ps.particleCount(), 0);
    ps.stopAndClear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleWorld, PlayWhilePlayingRestartsTheCycleAndKeepsLivingParticles) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.duration = 2;
        p.burstCount = 4;
        // Long enough for the first burst to be alive at the second play(), so the counts add up:
        // 4 + 4 = 8.
        p.startLifetime = 10;
    });
    ps.play();
    EXPECT_EQ(ps.particleCount(), 4) << "the burst comes with play()";
    frames(60);
    EXPECT_NEAR(ps.time(), 1, 1e-4f);
    ps.play();
    EXPECT_FLOAT_EQ(ps.time(), 0);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleWorld, DurationChangedBeforePlayIsTheCycleLength) {
    // The dissolve effect sets its particle duration from the effect's time at start.
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.loop = false;
        // No rate and no burst are set, so no living particle can keep isPlaying() true after the
        // cycle; only the duration decides.
        p.startLifetime = 0.01f;
        p.rateOverTime = 0;
    });
    // Set after the object came to life but before play(), so the length must be read when playing
    // and not fixed at awake.
    ps.duration = 2;
    ps.play();
    // 119 frames are 1.98 s, just inside the two seconds; two more make 2.02 s, just past them.
    frames(119);
    EXPECT_TRUE(ps.isEmitting());
    frames(2);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleWorld, LoopingCycleTimeKeepsInStepWithTheClock) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.duration = 0.7f;
        p.burstCount = 1;
        // No particle dies during the test, so the count equals the number of bursts so far.
        p.startLifetime = 100;
    });
    ps.play();
    // Steps that land just short of or across cycle ends must neither lose nor gain time.
    for (int i = 0; i < 100; ++i) ps.simulate(0.07f);   // 7 s: ten whole cycles
    // Ten steps of 0.07 make one cycle of 0.7, but the sums are not exact in floating point. A
    // cycle that dropped its overshoot, or ended a step late, would drift away from 0 over ten
    // rounds.
    EXPECT_NEAR(ps.time(), 0, 1e-3f);
    EXPECT_EQ(ps.particleCount(), 11) << "one burst at play, one per finished cycle";
    for (int i = 0; i < 30; ++i) ps.simulate(0.01f);
    EXPECT_NEAR(ps.time(), 0.3f, 1e-3f);

    // The time is 0.3, already beyond the new length. Folding 0.35 by 0.1 would also leave 0.05
    // but would count three cycles; the burst total rising only from 11 to 12 shows that a single
    // cycle ended.
    ps.duration = 0.1f;   // shortened mid-cycle: the cycle ends at the next step and a new one begins
    ps.simulate(0.05f);
    EXPECT_NEAR(ps.time(), 0.05f, 1e-4f);
    EXPECT_EQ(ps.particleCount(), 12);
}

// ============================================================================================= emission =====

TEST_F(ParticleWorld, EmissionCounts) {
    // Times ending in .05 keep the expected counts away from an edge that rounding could tip: 10
    // per second for 1.05 s is 10.5, so 10 whole particles. At 3 per second a step of 0.1 s yields
    // only 0.3, and nothing would ever appear if the fraction were dropped.
    struct Row {
        const char* what;
        std::function<void(ParticleSystem&)> setup;
        float seconds;   // simulated in steps of 0.1 s after play()
        int expected;
    };
    const Row rows[] = {
        {"rate over time", [](ParticleSystem& p) { p.rateOverTime = 10; }, 1.05f, 10},
        {"fractions carry over between steps", [](ParticleSystem& p) { p.rateOverTime = 3; }, 1.05f, 3},
        {"burst only at play", [](ParticleSystem& p) { p.burstCount = 5; }, 0.5f, 5},
        {"burst again each looped cycle",
         [](ParticleSystem& p) {
             // Bursts fall at 0, 1 and 2 s, so 2.05 s sees three of them: 3 * 5 = 15.
             p.burstCount = 5;
             p.duration = 1;
         },
         2.05f, 15},
        {"one-shot bursts once",
         [](ParticleSystem& p) {
             p.burstCount = 5;
             p.duration = 1;
             p.loop = false;
         },
         2.05f, 5},
        {"emission off: no rate, no burst",
         [](ParticleSystem& p) {
             p.emissionEnabled = false;
             p.rateOverTime = 50;
             p.burstCount = 5;
         },
         1.0f, 0},
        {"max particles caps burst and rate",
         [](ParticleSystem& p) {
             // The burst alone fills the 20 places, and as no particle dies the rate never finds
             // room.
             p.burstCount = 100;
             p.rateOverTime = 100;
             p.maxParticles = 20;
         },
         1.0f, 20},
        {"zero lifetime makes nothing",
         [](ParticleSystem& p) {
             p.burstCount = 5;
             p.startLifetime = 0;
         },
         0.5f, 0},
    };
    for (const Row& r : rows) {
        ParticleSystem& ps = emitter([&](ParticleSystem& p) {
            // Set before the row's own setup, so a row can still choose another lifetime. At 100 s
            // nothing dies, and the count is the total emitted.
            p.startLifetime = 100;
            r.setup(p);
        });
        ps.play();
        // Steps of 0.1 s with a shorter last one: 1.05 s is ten full steps and one of 0.05. The
        // slack of 1e-4 prevents an extra, tiny step when the summed t ends just below the target.
        for (float t = 0; t < r.seconds - 1e-4f; t += 0.1f) ps.simulate(std::min(0.1f, r.seconds - t));
        EXPECT_EQ(ps.particleCount(), r.expected) << r.what;
    }
}

TEST_F(ParticleWorld, DisabledSystemStopsAndShowsNothingAndPlaysOnAwakeAgainWhenBack) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.playOnAwake = true;
        p.rateOverTime = 60;
    });
    EXPECT_TRUE(ps.isPlaying()) << "play on awake";
    frames(10);
    ASSERT_GT(ps.particleCount(), 0);
    ps.gameObject().setActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    // Frames go by while the object is inactive, so coming back must not depend on being switched
    // on again in the same frame.
    frames(5);
    ps.gameObject().setActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // isPlaying() alone would not show that the effects system steps this emitter again; new
    // particles from the rate do.
    frames(10);
    EXPECT_GT(ps.particleCount(), 0) << "advanced again after coming back";
}

// =============================================================================================== motion =====

TEST_F(ParticleWorld, ParticlesMoveOnScaledTimeAndFreezeAtTimeScaleZero) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        // Born at the emitter with no speed, the single particle is moved by gravity alone, which
        // makes its path exact to work out.
        p.shape = ParticleShape::Point;
        p.startSpeed = 0;
        p.gravityModifier = 1;
        p.burstCount = 1;
        p.startLifetime = 100;
    });
    ps.play();
    frames(60);
    // Velocity is updated before position each step: after n steps of h, y = −g·h²·n(n+1)/2.
    const float h = kFrame;
    // The sum gives 4.987 units of fall, while the smooth g·t²/2 gives 4.905. The tolerance of
    // 0.001 tells them apart, so swapping the two updates in the step would fail here.
    EXPECT_NEAR(ps.particles()[0].position.y, -9.81f * h * h * 60 * 61 / 2, 1e-3f);
    EXPECT_NEAR(ps.particles()[0].age, 1, 1e-4f);

    Time::setTimeScale(0);
    const Vec3 held = ps.particles()[0].position;
    const float time = ps.time();
    frames(30);
    EXPECT_EQ(ps.particles()[0].position, held);
    EXPECT_FLOAT_EQ(ps.time(), time);

    // 60 frames at half speed add 0.5 s to the age of 1, hence 1.5 below.
    Time::setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(ps.particles()[0].age, 1.5f, 1e-4f) << "half speed: one real second is half a second of particles";
    // The time scale is global and would slow the tests that follow if it were left at a half.
    Time::setTimeScale(1);
}

TEST_F(ParticleWorld, LocalParticlesFollowTheEmitterWorldParticlesStay) {
    auto make = [&](SimulationSpace space) -> ParticleSystem& {
        return emitter([&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.shape = ParticleShape::Point;
            p.startSpeed = 0;
            p.burstCount = 1;
            p.startLifetime = 100;
        });
    };
    ParticleSystem& local = make(SimulationSpace::Local);
    ParticleSystem& worldSpace = make(SimulationSpace::World);
    for (ParticleSystem* ps : {&local, &worldSpace}) {
        ps->transform().setPosition({1, 2, 3});
        ps->play();
        // The burst came with play(), so both particles were born at (1, 2, 3) and the emitter
        // leaves them only now. The local one is stored relative to the emitter and so reads as
        // the new position.
        ps->transform().setPosition({10, 0, 0});
    }
    frames(2);
    EXPECT_EQ(local.worldPosition(local.particles()[0]), (Vec3{10, 0, 0}));
    EXPECT_EQ(worldSpace.worldPosition(worldSpace.particles()[0]), (Vec3{1, 2, 3}));
}

TEST_F(ParticleWorld, ShapesPlaceAndAimParticles) {
    struct Row {
        ParticleShape shape;
        // Called once for each particle; the checks see the radius, angle and speed below by
        // reference.
        std::function<void(const Particle&)> check;
    };
    const float radius = 2, angle = 30, speed = 4;
    const Row rows[] = {
        {ParticleShape::Sphere,
         [&](const Particle& p) {
             EXPECT_LE(p.position.magnitude(), radius + 1e-4f);
             // Outwards from the centre: velocity parallel to the position.
             EXPECT_NEAR(Vec3::cross(p.position, p.velocity).magnitude(), 0, 1e-3f);
             // Parallel also fits a velocity pointing inwards, so the sign is checked too. A
             // particle right at the centre gives 0 and passes.
             EXPECT_GE(Vec3::dot(p.position, p.velocity), 0);
         }},
        {ParticleShape::Cone,
         [&](const Particle& p) {
             // Cone particles start on a flat disc at z = 0 and head along +z. At 30 degrees the
             // cosine to the axis may not fall below 0.866.
             EXPECT_NEAR(p.position.z, 0, 1e-6f);
             EXPECT_LE(Vec2(p.position.x, p.position.y).magnitude(), radius + 1e-4f);
             float cosToAxis = p.velocity.z / p.velocity.magnitude();
             EXPECT_GE(cosToAxis, std::cos(angle * kDeg2Rad) - 1e-4f);
         }},
        {ParticleShape::Point, [&](const Particle& p) { EXPECT_EQ(p.position, Vec3{}); }},
    };
    for (const Row& r : rows) {
        ParticleSystem& ps = emitter([&](ParticleSystem& p) {
            p.shape = r.shape;
            p.shapeRadius = radius;
            p.shapeAngle = angle;
            p.startSpeed = speed;
            p.startLifetime = 100;
        });
        // emit() works without play(), and no step follows, so positions and velocities are seen
        // just as the shape made them. 200 random samples make a stray one likely to show.
        ps.emit(200);
        ASSERT_EQ(ps.particleCount(), 200);
        for (const Particle& p : ps.particles()) {
            EXPECT_NEAR(p.velocity.magnitude(), speed, 1e-3f);
            r.check(p);
        }
    }
}

// ========================================================================================== determinism =====

TEST(ParticleReplayTest, SameSeedSameParticlesWhateverElseDrawsRandomNumbers) {
    // This test does not use the fixture, so it has to register the components itself.
    registerFxComponents();
    struct Run {
        // Held by value because the world and its particles are destroyed when the run returns.
        std::vector<Vec3> positions;
        std::uint64_t gameDrawAfter = 0;
    };
    // `rate` changes how many particles are made; `extraDraws` are game draws made after play().
    auto run = [](std::uint64_t seed, float rate, int extraDraws) {
        // Seeded before anything is built, so the runs being compared start from the same point of
        // the game's stream.
        Random::seed(seed);
        World world;
        installFx(world);
        GameObject& g = world.createUnborn("Emitter");
        auto& ps = g.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.shape = ParticleShape::Sphere;
        ps.rateOverTime = rate;
        world.bringToLife(g);
        ps.play();
        // These draws fall between play() and the first step; if particles drew from the game's
        // stream while being made, they would shift them.
        for (int i = 0; i < extraDraws; ++i) Random::range(0, 100);
        for (int i = 0; i < 30; ++i) world.step(kFrame);
        Run r;
        r.positions = positionsOf(ps);
        // One draw after all steps shows how far the game's stream has moved. Rates of 1000 and 1
        // make very different numbers of particles in half a second, yet this number must agree.
        r.gameDrawAfter = Random::next();
        return r;
    };
    Run a = run(7, 100, 0);
    Run b = run(7, 100, 25);
    EXPECT_EQ(a.positions, b.positions) << "game draws after play() must not move the particles";
    EXPECT_NE(run(8, 100, 0).positions, a.positions) << "another seed, other particles";
    // Particles draw from their own stream: the game's stream is the same however many were made.
    EXPECT_EQ(run(7, 1000, 0).gameDrawAfter, run(7, 1, 0).gameDrawAfter);
}

TEST_F(ParticleWorld, CopyOfAPlayingSystemCarriesSettingsNotParticles) {
    ParticleSystem& ps = emitter([](ParticleSystem& p) {
        p.playOnAwake = true;
        p.burstCount = 3;
        p.rateOverTime = 60;
        p.startSize = 0.25f;
    });
    // Half a second at 60 per second adds about 30 to the burst of 3, so the original and a fresh
    // copy cannot be mistaken for each other by count.
    frames(30);
    ASSERT_GT(ps.particleCount(), 3);
    GameObject& copy = world.instantiate(ps.gameObject());
    auto* clone = copy.getComponent<ParticleSystem>();
    ASSERT_NE(clone, nullptr);
    // No frame has run since the copy was made, so the rate has added nothing and the count is
    // exactly the burst.
    EXPECT_EQ(clone->particleCount(), 3) << "only its own burst from playing on awake";
    EXPECT_FLOAT_EQ(clone->time(), 0);
    EXPECT_FLOAT_EQ(clone->particles()[0].size, 0.25f);
    EXPECT_GT(ps.particleCount(), 3) << "the original keeps its own";
}

// ============================================================================================ collision =====

namespace {

/// Stands in for a collider: the test hook treats objects carrying it as a floor at y = 0.
class FloorMark : public Component {};

/// Counts the particle hits its object is told of, by emitter name.
class HitCounter : public Component {
public:
    std::vector<std::string> hits;
    std::function<void(GameObject&)> onHit;
    void onParticleCollision(GameObject& emitter) override {
        // Keeps the name rather than a pointer, and does so before onHit runs, because the handler
        // may destroy the emitter.
        hits.push_back(emitter.name);
        if (onHit) onHit(emitter);
    }
};

}   // namespace

// Adds a floor object to the particle fixture and gives the effects system a hook with two parts.
// The cast answers whether a particle's move from one point to another hits the floor, and the
// report passes a hit on to the counters of the collider's object. Tests read the outcome from the
// counter's hits and from the number of casts.
class ParticleCollisionWorld : public ParticleWorld {
protected:
    void SetUp() override {
        // Has to run first: it registers the components and sets fx, which the hook is handed to
        // at the end.
        ParticleWorld::SetUp();
        floor = &world.createObject("Floor");
        floorMark = &floor->addComponent<FloorMark>();
        counter = &floor->addComponent<HitCounter>();
        ParticleCollisionHook hook;
        hook.cast = [this](Vec3 from, Vec3 to, ParticleHit& hit) {
            // Counted before the hit test, so misses count too, and zero means that no query was
            // made at all.
            ++casts;
            // Only a downward crossing hits: a move from 0.008 to -0.14 does, one that starts at
            // or below 0 does not. An inactive or disabled mark lets particles through.
            if (!(from.y > 0 && to.y <= 0) || !floorMark->isActiveAndEnabled()) return false;
            hit.point = from;
            hit.collider = floorMark;
            return true;
        };
        // What the physics layer does: tell every component of the collider's object.
        hook.report = [](GameObject& emitter, Component& collider) {
            for (HitCounter* c : collider.gameObject().getComponents<HitCounter>()) c->onParticleCollision(emitter);
        };
        fx->setCollisionHook(hook);
    }

    /// Particles falling from y = 1 onto the floor.
    ParticleSystem& rain(bool collision, int burst) {
        return emitter(
            [&](ParticleSystem& p) {
                p.collisionEnabled = collision;
                p.shape = ParticleShape::Point;
                p.startSpeed = 0;
                // At four times gravity the fall from 1 to the floor is crossed in the 14th frame,
                // so the 60 frames the tests run leave plenty of room.
                p.gravityModifier = 4;
                p.burstCount = burst;
                // Far longer than the tests run, so a particle that disappears was ended by a hit
                // and not by its age.
                p.startLifetime = 10;
                // Moved while still unborn, so the emitter is already in place when play() makes
                // the burst.
                p.transform().setPosition({0, 1, 0});
            },
            "Flames");
    }

    GameObject* floor = nullptr;
    FloorMark* floorMark = nullptr;
    HitCounter* counter = nullptr;
    int casts = 0;
};

TEST_F(ParticleCollisionWorld, ParticlesThatHitEndThereAndTheColliderIsToldOncePerFrame) {
    ParticleSystem& ps = rain(true, 50);
    // All fifty start at the same point without speed and fall alike, so they land in the same
    // frame.
    ps.play();
    frames(60);
    ASSERT_EQ(counter->hits.size(), 1u) << "fifty particles landing in one frame make one report";
    EXPECT_EQ(counter->hits[0], "Flames");
    EXPECT_EQ(ps.particleCount(), 0) << "hit particles end at the collider";
}

TEST_F(ParticleCollisionWorld, NoCollisionModuleNoQueriesNoReports) {
    ParticleSystem& ps = rain(false, 10);
    ps.play();
    frames(60);
    EXPECT_EQ(casts, 0);
    EXPECT_TRUE(counter->hits.empty());
    EXPECT_EQ(ps.particleCount(), 10) << "they fall through";
    // Being below the floor shows that they reached it and passed through, not that they are still
    // falling.
    EXPECT_LT(ps.particles()[0].position.y, 0);
}

TEST_F(ParticleCollisionWorld, HandlerMayStopOrDestroyTheEmitter) {
    ParticleSystem& first = rain(true, 5);
    // Runs from inside the report, while the world is being stepped, so the system loses its
    // particles and its object in the middle of that frame's work.
    counter->onHit = [&](GameObject& emitter) {
        emitter.getComponent<ParticleSystem>()->stopAndClear();
        world.destroy(emitter);
    };
    first.play();
    frames(60);
    EXPECT_EQ(counter->hits.size(), 1u);
    EXPECT_EQ(world.find("Flames"), nullptr);
    frames(5);   // the destroyed system dropped out of the effects system's list
}
