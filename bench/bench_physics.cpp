// Physics step cost: our layer (pose sync, drag, write-back, contact and trigger reports to components)
// against the same world stepped by Bullet directly.
//
// The world: N dynamic balls rolling on a floor among 2N trigger pickups, at a fixed density, every ball
// with a component that counts what it is told, every pickup too. Both sides run the same deterministic
// layout for the same number of steps, after the same warm-up, so they are timed on the same stretch of
// play. The raw side is tuned as a careful Bullet user would tune it (static objects asleep, bounds
// refreshed only for what moves, the broad phase finding its overlaps once a step as the game's does), so the
// ratio is the cost of our layer and not of a setting.
//
//   BM_PhysicsWorld/ours, BM_PhysicsWorld/bullet   1,000 balls, 2,000 pickups, each world on its own
//   BM_PhysicsWorld/paired                         the same two stepped in turn; its "ratio" counter is the
//                                                  figure to read (the budget: ours at most 1.25 x bullet)
//   BM_PhysicsScaling/N                            paired, N = 100 ... 10,000 balls
//   BM_PhysicsQuery/raycast                        one grounded ray in the 3,001-collider world
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUp = 25;
constexpr float kBallRadius = 0.5f;
constexpr float kFriction = 0.7745967f;   // as our layer sets it: 0.6 for a pair

struct Layout {
    std::vector<Vec3> balls, velocities, pickups;
    float floorHalf = 0;
};

/// Balls on a grid two units apart, rolling in every direction at up to 3 units/s; pickups scattered over
/// the same area. A fixed little generator keeps both sides identical.
Layout makeLayout(int n) {
    Layout l;
    std::uint64_t state = 0x2545f4914f6cdd1dull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return float(state >> 40) / float(1 << 24);
    };
    const int side = int(std::ceil(std::sqrt(float(n))));
    const float extent = side * 2.0f;
    for (int i = 0; i < n; ++i) {
        l.balls.push_back({(i % side) * 2.0f - extent / 2, kBallRadius, (i / side) * 2.0f - extent / 2});
        float a = next() * 2 * kPi, s = 0.5f + 2.5f * next();
        l.velocities.push_back({std::cos(a) * s, 0, std::sin(a) * s});
    }
    for (int i = 0; i < 2 * n; ++i) {
        l.pickups.push_back({(next() - 0.5f) * extent, kBallRadius, (next() - 0.5f) * extent});
    }
    l.floorHalf = extent * 4;
    return l;
}

// ====================================================================================== our layer =====

class Counter : public Component {
public:
    int contacts = 0, triggers = 0;
    void onCollisionEnter(const Collision&) override { ++contacts; }
    void onCollisionStay(const Collision& c) override { contacts += c.contactCount() > 0; }
    void onTriggerEnter(Collider&) override { ++triggers; }
    void onTriggerStay(Collider&) override { ++triggers; }
};

struct OurWorld {
    World world;
    PhysicsSystem* physics;
    std::vector<Counter*> counters;

    explicit OurWorld(const Layout& l) {
        physics = &installPhysics(world);
        GameObject& floor = world.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().size = {l.floorHalf * 2, 1, l.floorHalf * 2};
        for (std::size_t i = 0; i < l.pickups.size(); ++i) {
            GameObject& g = world.createObject("coin");
            g.transform().setPosition(l.pickups[i]);
            auto& c = g.addComponent<SphereCollider>();
            c.radius = kBallRadius;
            c.isTrigger = true;
            counters.push_back(&g.addComponent<Counter>());
        }
        for (std::size_t i = 0; i < l.balls.size(); ++i) {
            GameObject& g = world.createObject("Ball");
            g.transform().setPosition(l.balls[i]);
            auto& rb = g.addComponent<Rigidbody>();
            g.addComponent<SphereCollider>().radius = kBallRadius;
            counters.push_back(&g.addComponent<Counter>());
            rb.setVelocity(l.velocities[i]);
        }
    }
    void step() { physics->physicsStep(world, kStep); }
    long told() const {
        long n = 0;
        for (const Counter* c : counters) n += c->contacts + c->triggers;
        return n;
    }
};

// ====================================================================================== raw Bullet =====

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape ballShape{kBallRadius};
    btSphereShape pickupShape{kBallRadius};
    std::unique_ptr<btBoxShape> floorShape;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit RawWorld(const Layout& l) {
        broadphase.m_deferedcollide = true;   // as PhysicsWorld sets it: same broad phase on both sides
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        floorShape = std::make_unique<btBoxShape>(btVector3(l.floorHalf, 0.5f, l.floorHalf));
        addStatic(floorShape.get(), btVector3(0, -0.5f, 0), false);
        for (const Vec3& p : l.pickups) addStatic(&pickupShape, btVector3(p.x, p.y, p.z), true);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1, inertia);
        for (std::size_t i = 0; i < l.balls.size(); ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(l.balls[i].x, l.balls[i].y, l.balls[i].z));
            info.m_friction = kFriction;
            info.m_linearSleepingThreshold = 0.05f;
            info.m_angularSleepingThreshold = 0.05f;
            info.m_angularDamping = 0.05f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(btVector3(l.velocities[i].x, l.velocities[i].y, l.velocities[i].z));
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
    }
    void addStatic(btCollisionShape* shape, btVector3 at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->getWorldTransform().setOrigin(at);
        o->setFriction(kFriction);
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    ~RawWorld() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if (auto* rb = btRigidBody::upcast(it->get())) {
                world.removeRigidBody(rb);
            } else {
                world.removeCollisionObject(it->get());
            }
        }
    }
    void step() { world.stepSimulation(kStep, 0, kStep); }
};

// ======================================================================================= the runs =====

template <class W>
void run(benchmark::State& state, int balls) {
    const Layout layout = makeLayout(balls);
    W w(layout);
    for (int i = 0; i < kWarmUp; ++i) w.step();
    for (auto _ : state) w.step();
    state.counters["bodies"] = balls;
    if constexpr (requires { w.told(); })
        state.counters["told_per_step"] = double(w.told()) / (kWarmUp + state.iterations());
}

/// Both worlds in one run, stepped in turn and timed apart: whatever else the machine is doing, it slows
/// both alike, so the ratio holds where the separate timings above scatter.
void pairedRun(benchmark::State& state, int balls) {
    const Layout layout = makeLayout(balls);
    OurWorld ours(layout);
    RawWorld raw(layout);
    for (int i = 0; i < kWarmUp; ++i) {
        ours.step();
        raw.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, rawTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.step();
        const auto t1 = Clock::now();
        raw.step();
        oursTime += t1 - t0;
        rawTime += Clock::now() - t1;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(oursTime).count() / n;
    state.counters["bullet_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["ratio"] = double(oursTime.count()) / double(rawTime.count());
    state.counters["bodies"] = balls;
}

/// A grounded test in the same world: every query first takes in what code changed since the last one,
/// so its cost grows with the number of colliders.
void queryRun(benchmark::State& state) {
    const Layout layout = makeLayout(1000);
    OurWorld ours(layout);
    for (int i = 0; i < kWarmUp; ++i) ours.step();
    int hits = 0;
    for (auto _ : state) hits += Physics::raycast({0, 0.5f, 0}, Vec3::down(), 0.6f);
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = ours.physics->colliderCount();
}

/// Fixed iterations, and a "min" row next to mean and median: on a shared machine the fastest of a few
/// repetitions (--benchmark_repetitions=5) is the one least disturbed by other work.
benchmark::internal::Benchmark* configure(benchmark::internal::Benchmark* b, int iterations) {
    return b->Iterations(iterations)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

std::string scalingName(int n) {
    std::string name = "BM_PhysicsScaling/";
    name += std::to_string(n);
    return name;
}

const bool registered = [] {
    configure(benchmark::RegisterBenchmark("BM_PhysicsWorld/ours", [](benchmark::State& s) { run<OurWorld>(s, 1000); }),
              500);
    configure(
        benchmark::RegisterBenchmark("BM_PhysicsWorld/bullet", [](benchmark::State& s) { run<RawWorld>(s, 1000); }),
        500);
    configure(benchmark::RegisterBenchmark("BM_PhysicsWorld/paired", [](benchmark::State& s) { pairedRun(s, 1000); }),
              500);
    benchmark::RegisterBenchmark("BM_PhysicsQuery/raycast", queryRun)->Unit(benchmark::kMicrosecond);
    // How a step grows with the world: both sides, paired, from 100 to 10,000 balls (and twice as many pickups).
    for (int n : {100, 300, 1000, 3000, 10000}) {
        const int iterations = n >= 10000 ? 100 : n >= 3000 ? 200 : 400;
        configure(benchmark::RegisterBenchmark(scalingName(n).c_str(), [n](benchmark::State& s) { pairedRun(s, n); }),
                  iterations);
    }
    return true;
}();

}   // namespace
