// Engine frame cost: many behaviours with updates and running sequences; template copies made and destroyed.
#include <benchmark/benchmark.h>

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Times two loads on a World: stepping many objects that each have an update and a waiting
// sequence, and copying a small template a thousand times before destroying the copies. Component
// types are registered by name before each world is built, and the setup stays outside the timed
// loops.
struct Spinner : Component {
    float angle = 0;
    int ticks = 0;
    void update() override { angle += 90.0f * Time::deltaTime(); }
    Routine tick() {
        for (;;) {
            // At steps of 1/60 s a wait of 0.05 s spans about three frames, so a sequence sleeps
            // through steps between ticks.
            co_await wait(0.05f);
            ++ticks;
        }
    }
    void start() override { startRoutine(tick()); }
};

struct Marker : Component {
    Handle<GameObject> part;
    static void declareFields(Fields<Marker>& f) { f.field("part", &Marker::part); }
};

void BM_Frame(benchmark::State& state) {
    ComponentRegistry::instance().add<Spinner>("BenchSpinner");
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("obj").addComponent<Spinner>();
    world.step(1.0f / 60);   // everything starts
    for (auto _ : state) world.step(1.0f / 60);
    // Object-steps per second, inverted into the time of one: a 500 microsecond frame over 5000
    // objects gives 1e-7 s, shown as 100 ns.
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_CopyAndDestroy(benchmark::State& state) {
    ComponentRegistry::instance().add<Marker>("BenchMarker");
    ComponentRegistry::instance().add<Spinner>("BenchSpinner");
    World world;
    for (int i = 0; i < 5000; ++i) world.createObject("scenery");
    GameObject& tmpl = world.createTemplate("pickup");
    GameObject& child = world.createUnborn("glow", &tmpl.transform());
    tmpl.addComponent<Marker>().part = &child;
    child.addComponent<Spinner>();
    for (auto _ : state) {
        std::vector<GameObject*> made;
        made.reserve(1000);
        for (int i = 0; i < 1000; ++i) made.push_back(&world.instantiate(tmpl, Vec3{float(i), 0, 0}, Quat::identity()));
        for (GameObject* g : made) world.destroy(*g);
        // Timed as well, so each pass includes a step of the world with its 5000 scenery objects.
        world.step(1.0f / 60);
    }
}
BENCHMARK(BM_CopyAndDestroy)->Unit(benchmark::kMillisecond);

}   // namespace
