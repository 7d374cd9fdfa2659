// Deterministic mutations of the fixtures through the reader, in every build (the libFuzzer run needs clang):
// whatever the damage, the reader refuses cleanly or yields a graph that the writer, the JSON view and the
// records all handle (tests/fuzz/NrbfFuzzCheck.h).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fuzz/NrbfFuzzCheck.h"
#include "platform/store/StoreTestSupport.h"

namespace {

std::vector<std::vector<std::uint8_t>> corpus() {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(TOLLIVEX_SOURCE_DIR) / "tests/fuzz/corpus"))
        out.push_back(storetest::readBytes(e.path()));
    return out;
}

// One mutation of the kinds that find reader faults: flipped bits, boundary bytes and Int32 values (lengths,
// counts, ids), removed, repeated and swapped spans, spliced files.
void mutate(std::vector<std::uint8_t>& b, std::mt19937& rng, const std::vector<std::vector<std::uint8_t>>& all) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    if (b.empty()) {
        b.push_back(0);
        return;
    }
    static const std::int32_t extremes[] = {
        0, 1, -1, 2, 3, 4, 5, 255, 256, 1 << 20, (1 << 20) + 1, 1 << 22, 2000000000, INT32_MAX, INT32_MIN};
    static const std::uint8_t bytes[] = {0x00, 0x01, 0x05, 0x06, 0x07, 0x09, 0x0a, 0x0b,
                                         0x0c, 0x0d, 0x0e, 0x0f, 0x11, 0x7f, 0x80, 0xff};
    const std::size_t at = pick(b.size());
    switch (pick(7)) {
        case 0:
            b[at] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:
            b[at] = bytes[pick(std::size(bytes))];
            break;
        case 2:
            if (at + 4 <= b.size()) {
                const std::int32_t v = extremes[pick(std::size(extremes))];
                std::memcpy(b.data() + at, &v, 4);
            }
            break;
        case 3:
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + pick(16))));
            break;
        case 4: {
            const std::size_t n = std::min(b.size() - at, 1 + pick(64));
            const std::vector<std::uint8_t> span(b.begin() + static_cast<std::ptrdiff_t>(at),
                                                 b.begin() + static_cast<std::ptrdiff_t>(at + n));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())), span.begin(), span.end());
            break;
        }
        case 5: {
            const std::size_t other = pick(b.size());
            std::swap(b[at], b[other]);
            break;
        }
        default: {
            const auto& donor = all[pick(all.size())];
            const std::size_t from = pick(donor.size());
            b.resize(at);
            b.insert(b.end(), donor.begin() + static_cast<std::ptrdiff_t>(from), donor.end());
        }
    }
}

}   // namespace

TEST(NrbfMutationTest, NoMutationOfTheFixturesBreaksAProperty) {
    const auto all = corpus();
    ASSERT_FALSE(all.empty());
    std::mt19937 rng(20261223);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> b = all[static_cast<std::size_t>(round) % all.size()];
        const int steps = 1 + round % 4;
        for (int s = 0; s < steps; ++s) mutate(b, rng, all);
        const auto problem = fuzzcheck::checkInput(b);
        ASSERT_FALSE(problem) << "round " << round << ": " << *problem;
        for (auto kind : tollivex::kAllSaveKinds)
            accepted +=
                platform::nrbf::read(b, tollivex::saveformat::schema(), tollivex::saveformat::rootClass(kind)).ok();
    }
    // Mutations inside values (a coin count, a text) still read: the loop reaches past the first checks.
    EXPECT_GT(accepted, 100);
}
