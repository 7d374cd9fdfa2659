// The game's one random source. Seeded once (--seed N, tests); the same seed and inputs replay the same game.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static void seed(std::uint64_t seed);
    /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    /// Raw 64 random bits.
    static std::uint64_t next();
};

}   // namespace platform
