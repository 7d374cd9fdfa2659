#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Game.h"
#include "platform/core/Log.h"

namespace tollivex {

namespace {
// The game's own files in a data folder: the only ones --fresh removes.
const char* const kOwnFiles[] = {"Painfo.bin", "Levels.bin", "Achievements.bin", "UpgBallStats.bin",
                                 "settings.json"};

void removeOwnFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const char* name : kOwnFiles) std::filesystem::remove(dir / name, ec);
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

    Game game(options);
    if (!game.boot()) return 1;

    long frames = cl.frames ? *cl.frames
                            : static_cast<long>(std::lround((cl.seconds ? *cl.seconds : 10.0) / kHeadlessFrameTime));
    long ran = 0;
    for (; ran < frames && !game.world().quitRequested(); ++ran) game.frame(kHeadlessFrameTime);
    game.flushStores();
    std::printf("headless: %ld frames, scene \"%s\"\n", ran, game.world().activeSceneName().c_str());
    return 0;
}

} // namespace tollivex
