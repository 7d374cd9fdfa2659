// tollivex-replay: writes replays from text and shows what a replay holds.
//
//   tollivex-replay compile PLAY.txt OUT.tvxr    (the text format: src/platform/input/ReplayText.h)
//   tollivex-replay show FILE.tvxr               one line per frame
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/input/Replay.h"
#include "platform/input/ReplayText.h"
#include "platform/store/Files.h"

namespace {

// Returns 0 when the work is done, 1 when a file cannot be read, compiled or written, and 2 for a
// bad command line. Exceptions are left to main. argc counts the program name, so compile with its
// two paths needs 4 and show needs 3.
int run(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compile" && argc == 4) {
        std::string readError;
        const auto bytes = platform::store::readWholeFile(argv[2], readError, platform::kMaxReplayFileBytes);
        if (!bytes) {
            std::fprintf(stderr, "tollivex-replay: %s\n", readError.c_str());
            return 1;
        }
        std::string text(bytes->begin(), bytes->end());
        std::string error;
        auto replay = platform::compileReplayText(text, error);
        if (!replay) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
            return 1;
        }
        // Opened only after the text has compiled, because trunc empties an existing file: a
        // mistake in the play text leaves the old replay as it was.
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        std::string encoded = platform::encodeReplay(*replay);
        // A failed open is caught here too, since writing to a stream that did not open fails.
        if (!out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()))) {
            std::fprintf(stderr, "tollivex-replay: cannot write %s\n", argv[3]);
            return 1;
        }
        // The length assumes 60 frames a second and does not add up frame times: 90 frames print
        // as 1.50 s.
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
    // Reached with no mode, an unknown one, or a known one with the wrong number of arguments.
    std::fprintf(stderr, "usage: tollivex-replay compile PLAY.txt OUT.tvxr | show FILE.tvxr\n");
    return 2;
}

}   // namespace

// No input file ends the tool with an exception: one line, exit 2.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) { std::fprintf(stderr, "tollivex-replay: %s\n", e.what()); } catch (...) {
        std::fprintf(stderr, "tollivex-replay: stopped by an unexpected error\n");
    }
    // Only the handlers lead here, as the try block itself returns.
    return 2;
}
