/*
 * Keeps one process-wide generator state that the draws share. seed() fills it, next() steps it
 * and yields 64 bits, and the int and float draws shape those bits. An extra draw anywhere
 * therefore shifts the results that follow.
 */
#include "platform/core/Random.h"

namespace platform {

namespace {
// xoshiro256**: small, fast and the same on every platform, unlike the standard distributions.
std::uint64_t s[4];

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Seeder {
    // Fills s at start-up, before an explicit seed(); an all-zero state would make next() return 0
    // forever.
    Seeder() { Random::seed(0); }
} seeder;
}   // namespace

void Random::seed(std::uint64_t value) {
    for (auto& word : s) word = splitmix(value);
}

std::uint64_t Random::next() {
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased.
    for (;;) {
        std::uint64_t r = next() >> 32;
        std::uint64_t m = r * span;
        // For span 6, 2^32 % 6 is 4, so low words 0 to 3 are redrawn: r = 0x80000000 gives low
        // word 0 and is rejected, r = 0x80000001 gives 3 * 2^32 + 6 and returns minInclusive + 3.
        if ((m & 0xFFFFFFFFull) >= (0x100000000ull % span)) {
            return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
        }
    }
}

float Random::value() {
    // A float holds 24-bit whole numbers exactly, and dividing by the largest one makes 1
    // reachable.
    constexpr std::uint64_t kMax = (1ull << 24) - 1;
    return static_cast<float>(next() >> 40) / static_cast<float>(kMax);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}   // namespace platform
