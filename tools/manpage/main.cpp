// tollivex-manpage: writes the manual page tollivex(6) from the game's own option rows. The build runs it for
// installing; the page is never committed. Usage: tollivex-manpage OUTPUT_FILE
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "app/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tollivex-manpage OUTPUT_FILE\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << tollivex::manPage(tollivex::optionHelp(), TOLLIVEX_VERSION);
    out.close();
    if (!out) {
        std::fprintf(stderr, "tollivex-manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
