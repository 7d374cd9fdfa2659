// tollivex: the game. Chooses the driver from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopDriver.h"
#include "app/HeadlessDriver.h"

// The exit status is 2 for a command line that does not parse and 0 for help, which returns before
// a driver can create the data folder; otherwise the driver's own status is passed on.
int main(int argc, char** argv) {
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
    return cl->headless ? tollivex::runHeadless(*cl) : tollivex::runDesktop(*cl);
}
