// Frame cost of the desktop renderer: a level-sized 3D scene (lit and dissolving meshes, particles, sky) under
// a HUD of images, fills and texts, drawn at 1280 x 720. Needs a display: run under `xvfb-run -a` for the
// software renderer. Reports the wall time of a frame including the GPU (glFinish), not the simulation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/fx/Light.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/fx/Camera.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/Material.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/Renderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"

using namespace platform;

namespace {

// Fills a world with a fixed layout of meshes, particles and widgets, then times drawing it in a
// real window. The benchmark opens the window and renderer first, installs the widget and effects
// systems, builds the level and warms it up. Each timed pass then steps the world, renders it,
// waits for the GPU and presents.
void buildLevel(World& world, int meshes) {
    // These settings are static and outlive a world, so each run clears what the one before left.
    RenderSettings::reset();
    RenderSettings::skybox = Material::create("sky", "Skybox/Procedural");
    RenderSettings::skybox->color = {0.3f, 0.55f, 0.95f, 1};
    GameObject& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 6, -12});
    cam.transform().setEulerAngles({20, 0, 0});
    world.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});

    auto ground = Material::create("ground");
    ground->color = {0.4f, 0.7f, 0.35f, 1};
    auto ball = Material::create("ball", "Custom/Dissolve");
    ball->setFloat("_cutoff", 0.3f);
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone, MeshKind::Torus};
    for (int i = 0; i < meshes; ++i) {
        GameObject& g = world.createObject("Piece");
        auto& r = g.addComponent<MeshRenderer>();
        r.mesh = kinds[i % 5];
        // Pieces 0, 7, 14 and so on dissolve, 8 of 50; as 5 and 7 share no factor, the dissolving
        // ones go through all five shapes.
        r.sharedMaterial = i % 7 == 0 ? ball : ground;
        // Rows of 20, two units apart: piece 45 lands at x = -10, z = 4.
        g.transform().setPosition({static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20) * 2});
    }
    GameObject& dust = world.createObject("Dust");
    auto& ps = dust.addComponent<ParticleSystem>();
    ps.rateOverTime = 200;
    ps.startLifetime = 2;

    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
        GameObject& w = world.createObject("Widget", &canvas.transform());
        auto& rt = w.addComponent<RectTransform>();
        // Two rows of ten: widget 13 sits at x = -250, y = -400.
        rt.anchoredPosition = {static_cast<float>(i % 10) * 150 - 700, i < 10 ? 400.0f : -400.0f};
        rt.sizeDelta = {120, 120};
        if (i % 2) {
            auto& img = w.addComponent<Image>();
            img.type = ImageType::Filled;
            img.setFillAmount(0.7f);
        } else {
            auto& t = w.addComponent<Text>();
            t.text = "Score 12345";
            t.fontSize = 30;
        }
    }
}

void BM_RenderFrame(benchmark::State& state) {
    if (!DesktopWindow::displayProblem().empty()) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    tollivex::registerAllComponents();
    WindowOptions options;
    // With vsync on, present could wait for the display's refresh and hide the real cost of a
    // frame.
    options.vsync = false;
    std::string error;
    auto window = DesktopWindow::open(options, error);
    SceneRenderer renderer;
    // The renderer is initialised only once a window exists. Being declared after the window, it
    // is also destroyed before it.
    if (!window || !renderer.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    installWidgets(world).setScreenSize({1280, 720});
    installFx(world);
    buildLevel(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60);   // particles fill up, atlases are baked
    for (auto _ : state) {
        world.step(1.0f / 60);
        renderer.render(world, window->drawableSize());
        // Draw calls may only queue work, so without this wait the GPU's share could fall outside
        // the pass.
        renderer.finish();
        window->present();
    }
}
// Wall time sets the iteration count, since time spent waiting for the GPU need not show as
// processor time.
BENCHMARK(BM_RenderFrame)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace
