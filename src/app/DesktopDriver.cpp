#include "app/DesktopDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"

#ifdef TOLLIVEX_WITH_DESKTOP
#include "platform/ads/Ads.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/desktop/AudioDevice.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/MotionSmoothing.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/fx/RenderSettings.h"
#include "data/SettingsKeys.h"
#endif

namespace tollivex {

#ifndef TOLLIVEX_WITH_DESKTOP

int runDesktop(const CommandLine& cl) {
    std::fprintf(stderr, "tollivex: this build has no window (TOLLIVEX_DESKTOP=OFF); run it with --headless\n");
    (void)cl;
    return 1;
}

#else

namespace {

/// Times of the whole frames (input, simulation, drawing until the GPU is done), for the report at the end.
struct FrameTimes {
    std::vector<double> ms;
    void report(const std::string& graphics, const char* quality) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : ms) sum += v;
        std::fprintf(
            stderr,
            "tollivex: %zu frames (%s quality) on %s: mean %.2f ms, median %.2f ms, 95th %.2f ms a whole frame\n",
            ms.size(), quality, graphics.c_str(), sum / ms.size(), sorted[sorted.size() / 2],
            sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)]);
    }
};

}   // namespace

int runDesktop(const CommandLine& cl) {
    if (std::string problem = platform::DesktopWindow::displayProblem(); !problem.empty()) {
        std::fprintf(stderr,
                     "tollivex: %s; to run without a window give an automation script: "
                     "tollivex --headless --script FILE (from the source tree: "
                     "make play ARGS=\"--headless --script tests/scenarios/boot.script\")\n",
                     problem.c_str());
        return 1;
    }

    std::optional<platform::Replay> replay;
    if (!readReplayArgument(cl, replay)) return 2;
    GameOptions options = prepareGame(cl);
    if (replay) {
        options.seed = replay->header.seed;
        options.today = replay->header.today;
        options.firstScene = replay->header.firstScene;
    }

    // Screenshots and replays run on the fixed frame time, so they show and do the same on every machine.
    const bool fixedFrames = cl.screenshot || replay;
    // A frame of the window never waits for the disk; a replay does, so that it plays as it was recorded.
    options.framesWaitForSaves = fixedFrames;
    platform::WindowOptions wo;
    wo.width = cl.windowWidth;
    wo.height = cl.windowHeight;
    wo.fullscreen = cl.fullscreen;
    wo.vsync = !cl.screenshot;
    std::string error;
    auto window = platform::DesktopWindow::open(wo, error);
    if (!window) {
        std::fprintf(stderr, "tollivex: %s\n", error.c_str());
        return 1;
    }
    platform::SceneRenderer renderer;
    if (!renderer.init(error)) {
        std::fprintf(stderr, "tollivex: %s\n", error.c_str());
        return 1;
    }

    Game game(options);
    platform::Application::setHasWindow(true);
    // After the physics system: it reads each step's poses once the step has moved the bodies.
    game.world().addSystem<platform::MotionSmoothing>();
    platform::AdService::of(game.world()).setProvider("house");
    // A recorded or replayed play must not depend on the machine's network: it plays on a fixed one.
    if (replay || cl.record) platform::Network::setReachability(platform::Reachability::LocalNetwork);
    if (!firstSceneExists(game)) return 2;
    if (!game.boot()) return 1;
    // The look: the command line's for this run, else the player's option (read once the settings are loaded).
    std::string quality = cl.quality ? *cl.quality : settings::graphicsQuality.get();
    platform::RenderSettings::quality = quality == "low" ? platform::RenderQuality::Low : platform::RenderQuality::High;
    // The player's full-screen option holds from start to start; --fullscreen adds it for one run. A picture
    // keeps the size it was asked for.
    if (settings::fullScreen.get() == 1 && !cl.fullscreen && !cl.screenshot) window->setFullscreen(true);

    // Sound for play, none for pictures. Declared after the game: it stops reading the mixer before the
    // world that owns the mixer goes.
    std::unique_ptr<platform::AudioDevice> audio;
    if (!cl.screenshot) {
        audio = platform::AudioDevice::open(platform::AudioMixer::of(game.world()), error);
        if (!audio) platform::Log::warning(error + "; playing without sound");
    }

    platform::ReplayWriter recorder;
    if (cl.record && !recorder.open(*cl.record, {options.seed, options.today, options.firstScene}, error)) {
        std::fprintf(stderr, "tollivex: %s\n", error.c_str());
        return 1;
    }
    platform::Controls controls;
    controls.onFocusLost = [&game] { game.flushStores(); };
    // A game in the background is silent, as a phone's is; the level's pause menu hears the focus change
    // through Application and stops the play.
    platform::Application::addFocusListener([&audio](bool focused) {
        if (audio) audio->setPaused(!focused);
    });

    const long screenshotFrames =
        cl.screenshot ? std::max(1L, std::lround((cl.seconds ? *cl.seconds : 1.0) / kHeadlessFrameTime)) : 0;
    FrameTimes times;
    double last = window->seconds();
    std::size_t replayed = 0;
    double played = 0;   // real seconds simulated; --seconds without --screenshot ends the play after that long
    int status = 0;
    bool shot = false;
    for (long frame = 0;; ++frame) {
        // 1. Input: from the window, or from the replay (the window's own input then only closes it).
        double frameStart = window->seconds();
        platform::ControlFrame input;
        bool open = window->poll(input);
        if (!open || game.world().quitRequested()) break;
        double now = window->seconds();
        if (replay && replayed < replay->frames.size()) {
            input = replay->frames[replayed++];
        } else if (replay && !cl.screenshot) {
            break;
        } else if (replay) {
            // A picture asked for after the replay's end: the game goes on without input until then.
            input = platform::ControlFrame{};
            input.dt = kHeadlessFrameTime;
        } else {
            input.dt = fixedFrames ? kHeadlessFrameTime : static_cast<float>(std::min(now - last, 1.0 / 3.0));
        }
        last = now;
        played += input.dt;
        if (cl.seconds && !cl.screenshot && played > *cl.seconds) break;
        if (recorder.isOpen()) recorder.write(input);

        // 2. The simulation, then phase 10: drawing.
        controls.apply(game.world(), input);
        if (auto full = platform::Application::takeFullscreenRequest(); full && !cl.screenshot)
            window->setFullscreen(*full);
        game.frame(input.dt);
        renderer.render(game.world(), window->drawableSize());
        renderer.finish();   // the whole frame is measured, not just handing it to the driver
        times.ms.push_back((window->seconds() - frameStart) * 1000.0);

        if (cl.screenshot && frame + 1 >= screenshotFrames) {
            if (!renderer.writeScreenshot(*cl.screenshot, window->drawableSize(), error)) {
                std::fprintf(stderr, "tollivex: %s\n", error.c_str());
                status = 1;
            }
            shot = true;
            break;
        }
        window->present();
        if (!cl.screenshot) window->sleepSeconds(1.0 / kFrameCap - (window->seconds() - now));
    }
    game.flushStores();
    if (cl.screenshot && !shot) {
        std::fprintf(stderr, "tollivex: the game ended before the screenshot was taken\n");
        status = 1;
    }
    if (recorder.isOpen() && !recorder.finish()) {
        std::fprintf(stderr, "tollivex: the replay %s could not be written completely\n", cl.record->string().c_str());
        status = 1;
    }
    times.report(window->graphicsDescription(),
                 platform::RenderSettings::quality == platform::RenderQuality::Low ? "low" : "high");
    return status;
}

#endif

}   // namespace tollivex
