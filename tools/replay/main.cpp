// tollivex-replay: writes replays from text and shows what a replay holds.
//
//   tollivex-replay compile PLAY.txt OUT.tvxr    (the text format: src/platform/desktop/ReplayText.h)
//   tollivex-replay show FILE.tvxr               one line per frame
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/desktop/ReplayText.h"

// Picks a mode from the first argument and the exact argument count, and anything else falls
// through to the usage line. Both modes go through a decoded replay, built from text or read from
// a file. Status 1 means the work failed, 2 a wrong command line.
int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compile" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tollivex-replay: cannot read %s\n", argv[2]);
            return 1;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto replay = platform::compileReplayText(text, error);
        if (!replay) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
            return 1;
        }
        // Opened only after the text has compiled, so bad input leaves an existing output file
        // untouched.
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        std::string bytes = platform::encodeReplay(*replay);
        // A failed open makes this write fail too, so one check covers both.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "tollivex-replay: cannot write %s\n", argv[3]);
            return 1;
        }
        // Replays run at 60 frames a second: 90 frames print as 1.50 s.
        std::printf("%s: %zu frames (%.2f s)\n", argv[3], replay->frames.size(), replay->frames.size() / 60.0);
        return 0;
    }
    if (mode == "show" && argc == 3) {
        std::string error;
        auto replay = platform::readReplayFile(argv[2], error);
        if (!replay) {
            std::fprintf(stderr, "tollivex-replay: %s\n", error.c_str());
            return 1;
        }
        std::fputs(platform::describeReplay(*replay).c_str(), stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: tollivex-replay compile PLAY.txt OUT.tvxr | show FILE.tvxr\n");
    return 2;
}
