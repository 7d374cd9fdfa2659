// Effects cost: one frame of particle simulation for many live particles, with and without the collision
// query (a cheap stand-in hook, so this measures the effects side, not the physics casts).
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/ParticleSystem.h"

using namespace platform;

namespace {

// `range(0)` emitters of 500 live particles each, stepped one 1/60 s frame of scaled time at a time.
void particleFrames(benchmark::State& state, bool colliding) {
    Random::seed(1);
    World world;
    FxSystem& fx = installFx(world);
    if (colliding) {
        fx.setCollisionHook({[](Vec3 from, Vec3 to, ParticleHit&) { return from.y > -1e9f && to.y < -1e9f; },
                             [](GameObject&, Component&) {},
                             {}});
    }
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& g = world.createUnborn("Emitter");
        auto& ps = g.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.startLifetime = 1e6f;   // nothing dies, so the count stays fixed
        ps.rateOverTime = 0;
        ps.maxParticles = 500;
        ps.gravityModifier = 0.1f;
        ps.collisionEnabled = colliding;
        world.bringToLife(g);
        ps.play();
        ps.emit(500);
    }
    for (auto _ : state) fx.advance(world, 1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 500);   // particle updates
}

void BM_ParticleFrame(benchmark::State& state) { particleFrames(state, false); }
void BM_ParticleFrameColliding(benchmark::State& state) { particleFrames(state, true); }

}   // namespace

BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(20);
BENCHMARK(BM_ParticleFrameColliding)->Arg(1)->Arg(20);
