// libFuzzer target of the save-file reader: `make fuzz` for a long run, tests/fuzz/corpus as the seeds (the
// Mono-written fixtures). A broken property aborts with what broke.
#include <cstdio>
#include <cstdlib>

#include "fuzz/NrbfFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = fuzzcheck::checkInput({data, size})) {
        std::fprintf(stderr, "fuzz_nrbf_reader: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
