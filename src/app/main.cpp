// tollivex: the game. Chooses the driver from the command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopDriver.h"
#include "app/HeadlessDriver.h"
#include "platform/content/ContentFolder.h"

namespace {

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = tollivex::parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "tollivex: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(tollivex::usageText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::fputs(tollivex::versionText().c_str(), stdout);
        return 0;
    }
    // Without its scenes the game cannot even show an error screen: say where it looked, once, and stop.
    std::error_code ec;
    if (auto content = platform::contentFolder(); !std::filesystem::is_directory(content / "scenes", ec)) {
        std::fprintf(stderr, "tollivex: no game content in %s (reinstall the game, or set TOLLIVEX_CONTENT_DIR)\n",
                     content.string().c_str());
        return 1;
    }
    return cl->headless ? tollivex::runHeadless(*cl) : tollivex::runDesktop(*cl);
}

}   // namespace

// Whatever a file given to the game holds, it never ends the game with an uncaught exception: one line, exit 2.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) { std::fprintf(stderr, "tollivex: %s\n", e.what()); } catch (...) {
        std::fprintf(stderr, "tollivex: stopped by an unexpected error\n");
    }
    return 2;
}
