#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AutomationScript.h"
#include "app/Game.h"
#include "platform/ads/Ads.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace tollivex {

namespace {
// The game's own files in a data folder: the only ones --fresh removes.
const char* const kOwnFiles[] = {"Painfo.bin", "Levels.bin", "Achievements.bin", "UpgBallStats.bin",
                                 "settings.json"};

void removeOwnFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const char* name : kOwnFiles) std::filesystem::remove(dir / name, ec);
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
    services.setNetwork = [](std::string_view n) {
        platform::Network::setReachability(n == "none"      ? platform::Reachability::None
                                           : n == "carrier" ? platform::Reachability::Carrier
                                                            : platform::Reachability::LocalNetwork);
    };
    services.stopBody = [](platform::GameObject& object) {
        if (auto* body = object.getComponent<platform::Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    };
    return services;
}
} // namespace

int runHeadless(const CommandLine& cl) {
    GameOptions options;
    options.dataDir = resolveDataDir(cl.dataDir);
    options.seed = cl.seed;
    options.today = cl.today;
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (cl.fresh) removeOwnFiles(options.dataDir);

    // A broken script is refused before the game starts, so nothing is played or written for it.
    std::optional<AutomationScript> script;
    if (cl.script) {
        std::ifstream in(*cl.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tollivex: cannot read the script %s\n", cl.script->string().c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        script = AutomationScript::parse(text.str(), cl.script->filename().string(), error);
        if (!script) {
            std::fprintf(stderr, "%s\n0 passed, 1 failed\n", error.c_str());
            return 1;
        }
    }

    Game game(options);
    // Headless runs are the same on every machine: a local network unless a script says otherwise.
    platform::Network::setReachability(platform::Reachability::LocalNetwork);
    if (!game.boot()) return 1;

    if (script) {
        ScriptOutcome outcome = script->run(game, scriptServices(game), std::cout);
        game.flushStores();
        return outcome.ok() ? 0 : 1;
    }

    long frames = cl.frames ? *cl.frames
                            : static_cast<long>(std::lround((cl.seconds ? *cl.seconds : 10.0) / kHeadlessFrameTime));
    long ran = 0;
    for (; ran < frames && !game.world().quitRequested(); ++ran) game.frame(kHeadlessFrameTime);
    game.flushStores();
    std::printf("headless: %ld frames, scene \"%s\"\n", ran, game.world().activeSceneName().c_str());
    return 0;
}

} // namespace tollivex
