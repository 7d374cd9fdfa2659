#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AutomationScript.h"
#include "app/Game.h"
#include "data/SaveKind.h"
#include "platform/ads/Ads.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

namespace {

// A script is a page of commands; anything this large is not one, and is refused before it is read.
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
// The game's own files in a data folder, the only ones --fresh removes: the four saves and the settings.
std::vector<std::string> ownFiles() {
    std::vector<std::string> names;
    for (SaveKind kind : kAllSaveKinds) names.push_back(std::string(saveKindName(kind)) + ".bin");
    names.emplace_back(platform::SettingsStore::kFileName);
    return names;
}

void removeOwnFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    // With their last good copies and any save left half done: a fresh start restores nothing.
    for (const std::string& name : ownFiles()) {
        for (const char* suffix : {"", ".bak", ".pending"}) std::filesystem::remove(dir / (name + suffix), ec);
    }
    std::filesystem::remove(dir / platform::store::kCommitMarkName, ec);
}

// The services behind the script commands that reach past the engine core. Headless runs use the scripted
// advert provider, so scripts decide whether adverts load and how they end.
ScriptServices scriptServices(Game& game) {
    ScriptServices services;
    platform::World* world = &game.world();
    auto scripted = [world] { return platform::AdService::of(*world).scripted(); };
    services.adsFill = [scripted](bool fill) {
        if (auto* p = scripted()) p->setFill(fill);
    };
    services.adsFinish = [scripted] { return scripted() && scripted()->finish(); };
    services.adsClose = [scripted] { return scripted() && scripted()->close(); };
    services.setNetwork = [](std::string_view word) {
        // The script's check lets only "none", "carrier" and "lan" through.
        if (auto r = platform::parseReachability(word)) platform::Network::setReachability(*r);
    };
    services.stopBody = [](platform::GameObject& object) {
        if (auto* body = object.getComponent<platform::Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    };
    return services;
}

/// A replay's frames, headless: the same controls as the window, without one. Returns the frames played.
std::size_t playReplay(Game& game, const CommandLine& cl, const platform::Replay& replay) {
    platform::Controls controls;
    controls.onFocusLost = [&game] { game.flushStores(); };
    std::size_t limit = cl.frames ? static_cast<std::size_t>(*cl.frames) : replay.frames.size();
    std::size_t ran = 0;
    for (; ran < replay.frames.size() && ran < limit && !game.world().quitRequested(); ++ran) {
        controls.apply(game.world(), replay.frames[ran]);
        game.frame(replay.frames[ran].dt);
    }
    return ran;
}
}   // namespace

GameOptions prepareGame(const CommandLine& cl) {
    GameOptions options;
    options.dataDir = resolveDataDir(cl.dataDir);
    options.seed = cl.seed;
    options.today = cl.today;
    if (cl.scene) options.firstScene = *cl.scene;
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (cl.fresh) removeOwnFiles(options.dataDir);
    return options;
}

bool firstSceneExists(Game& game) {
    if (game.world().sceneExists(game.options().firstScene)) return true;
    std::fprintf(stderr, "tollivex: there is no scene named \"%s\"\n", game.options().firstScene.c_str());
    return false;
}

bool readReplayArgument(const CommandLine& cl, std::optional<platform::Replay>& replay) {
    if (!cl.replay) return true;
    std::string error;
    replay = platform::readReplayFile(*cl.replay, error);
    if (!replay) {
        std::fprintf(stderr, "tollivex: %s\n", error.c_str());
        return false;
    }
    if (!replay->complete) platform::Log::warning("the replay stops before its end mark; playing what it has");
    return true;
}

int runHeadless(const CommandLine& cl) {
    std::optional<platform::Replay> replay;
    if (!readReplayArgument(cl, replay)) return 2;

    // A broken script is refused before the game starts, so nothing is played or written for it.
    std::optional<AutomationScript> script;
    if (cl.script) {
        // Read as the saves are: a regular file only (a FIFO is refused, never waited on), and bounded.
        std::string readError;
        auto bytes = platform::store::readWholeFile(*cl.script, readError, kMaxScriptBytes);
        if (!bytes) {
            std::fprintf(stderr, "tollivex: the script: %s\n", readError.c_str());
            return 2;
        }
        std::string text(bytes->begin(), bytes->end());
        std::string error;
        script = AutomationScript::parse(text, cl.script->filename().string(), error);
        if (!script) {
            std::fprintf(stderr, "%s\n0 passed, 1 failed\n", error.c_str());
            return 1;
        }
    }

    GameOptions options = prepareGame(cl);
    if (replay) {
        options.seed = replay->header.seed;
        options.today = replay->header.today;
        options.firstScene = replay->header.firstScene;
    }
    Game game(options);
    // Headless runs are the same on every machine: a local network unless a script says otherwise.
    platform::Network::setReachability(platform::Reachability::LocalNetwork);
    // A replay plays as the window played it: with the house adverts, timed by the frames' real time.
    if (replay) platform::AdService::of(game.world()).setProvider("house");
    if (!firstSceneExists(game)) return 2;
    if (!game.boot()) return 1;

    // With a script too, the replay plays first and the script then checks (and goes on from) where it ended.
    if (replay) {
        std::size_t ran = playReplay(game, cl, *replay);
        std::printf("headless: replayed %zu of %zu frames, scene \"%s\"\n", ran, replay->frames.size(),
                    game.world().activeSceneName().c_str());
        if (!script) {
            game.flushStores();
            return 0;
        }
    }

    if (script) {
        ScriptOutcome outcome = script->run(game, scriptServices(game), std::cout);
        game.flushStores();
        return outcome.ok() ? 0 : 1;
    }

    // A headless play has no player; its recording holds the frames with no input, which replays the same.
    platform::ReplayWriter recorder;
    if (cl.record) {
        std::string error;
        if (!recorder.open(*cl.record, {game.options().seed, game.options().today, game.options().firstScene}, error)) {
            std::fprintf(stderr, "tollivex: %s\n", error.c_str());
            return 1;
        }
    }
    platform::ControlFrame idle;
    idle.screenSize = platform::WidgetSystem::of(game.world()).screenSize();

    long frames =
        cl.frames ? *cl.frames : static_cast<long>(std::lround((cl.seconds ? *cl.seconds : 10.0) / kHeadlessFrameTime));
    long ran = 0;
    for (; ran < frames && !game.world().quitRequested(); ++ran) {
        if (recorder.isOpen()) recorder.write(idle);
        game.frame(kHeadlessFrameTime);
    }
    game.flushStores();
    if (recorder.isOpen() && !recorder.finish()) {
        std::fprintf(stderr, "tollivex: the replay %s could not be written completely\n", cl.record->string().c_str());
        return 1;
    }
    std::printf("headless: %ld frames, scene \"%s\"\n", ran, game.world().activeSceneName().c_str());
    return 0;
}

}   // namespace tollivex
