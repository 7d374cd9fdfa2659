// Seeded, varied save records for round trips: odd texts (non-ASCII, 4-byte UTF-8, empty, long, quotes and
// control characters), extreme numbers, empty and long lists.
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"

namespace storetest {

// All values come from one engine, so the order of calls decides what a seed yields: an added or
// moved draw changes everything after it. A seed repeats its records within one build, but not
// necessarily across standard libraries, whose distributions may differ.
class RandomRecords {
public:
    explicit RandomRecords(std::uint32_t seed) : rng_(seed) {}

    int integer() {
        static const int extremes[] = {
            0, 1, -1, 5, 255, 256, 65536, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        // One draw in three takes an edge value, and the rest are spread evenly over a moderate
        // range.
        if (pick(3) == 0) return extremes[pick(std::size(extremes))];
        return std::uniform_int_distribution<int>(-100000, 100000)(rng_);
    }
    float single() {
        // Covers both zeros, the smallest subnormal, the largest finite value and infinity.
        // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as 16777216. NaN is
        // left out; it compares unequal even to itself.
        static const float extremes[] = {
            0.0f,     -0.0f,         0.1f,     5.4f,        1e-7f,
            1.4e-45f, 3.4028235e38f, -1234.5f, 16777217.0f, std::numeric_limits<float>::infinity()};
        if (pick(3) == 0) return extremes[pick(std::size(extremes))];
        return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(rng_);
    }
    bool boolean() { return pick(2) == 1; }
    std::string text() {
        static const char* parts[] = {
            "Ball",      "Bällchen ⚽",        "Pool 🎱",  "",         "Quote \" Back\\slash\tTab",
            "new\nline", "Simple White Ball", "Ünïcödé", "\x01\x1f", "coin"};
        std::string s;
        // Joins 0 to 3 parts, so the text can be empty by count or because the empty part was
        // drawn.
        const std::size_t n = pick(4);
        for (std::size_t i = 0; i < n; ++i) s += parts[pick(std::size(parts))];
        // One text in twenty grows by 200 to 499 characters, past the 127 that a one-byte length
        // prefix can express.
        if (pick(20) == 0) s += std::string(200 + pick(300), 'x');
        return s;
    }
    // The upper bound is included: count(12) gives 0 to 12, so an empty list can always turn up.
    std::size_t count(std::size_t max) { return pick(max + 1); }

    tollivex::PlayerAccount account() {
        tollivex::PlayerAccount a;
        a.totalCoinCount = integer();
        a.totalDiamondCount = integer();
        a.activePlayerBall = text();
        a.activeBallSpeed = single();
        a.activeBallJump = single();
        a.activeBallHealth = single();
        a.activeBallRushPower = single();
        a.activeBallRushDuration = single();
        a.portableSmallHourglassCount = integer();
        a.portableBigHourglassCount = integer();
        a.portableNewHourglassCount = integer();
        a.coinAttractorFruitCount = integer();
        a.smallHealFruitCount = integer();
        a.bigHealFruitCount = integer();
        a.freshHealFruitCount = integer();
        a.resurrectionFruitCount = integer();
        // Drops whatever a default account owns, so that the list can also end up empty.
        a.ownBallList.clear();
        // One account in eight may own up to 300 balls, the others up to 12. A quarter of the
        // entries repeat activePlayerBall, which puts equal strings into one record, so that field
        // has to be filled before this loop.
        for (std::size_t i = count(pick(8) == 0 ? 300 : 12); i > 0; --i)
            a.ownBallList.push_back(pick(4) == 0 ? a.activePlayerBall : text());
        return a;
    }
    tollivex::LevelDetails level() {
        // The braces hold exactly three thresholds, as the reader refuses any other number. The
        // order in which the parenthesised arguments are drawn is up to the compiler.
        tollivex::LevelDetails l(integer(), integer(), integer(), boolean(), {integer(), integer(), integer()},
                                 integer());
        // The constructor takes no achieved star count, so it is set afterwards.
        l.achievedStarCount = integer();
        return l;
    }
    std::vector<tollivex::ChapterDetails> chapters() {
        std::vector<tollivex::ChapterDetails> out;
        for (std::size_t c = count(9); c > 0; --c) {
            std::vector<tollivex::LevelDetails> levels;
            // The limit is drawn once per chapter, in the loop's start: 70 levels in one chapter
            // of six, otherwise 30.
            for (std::size_t i = count(pick(6) == 0 ? 70 : 30); i > 0; --i) levels.push_back(level());
            out.emplace_back(integer(), text(), integer(), integer(), boolean(), std::move(levels), integer(),
                             integer());
        }
        return out;
    }
    std::vector<tollivex::Achievement> achievements() {
        std::vector<tollivex::Achievement> out;
        for (std::size_t i = count(70); i > 0; --i)
            out.emplace_back(integer(), text(), text(), integer(), boolean(), text(), text(), integer());
        return out;
    }
    std::vector<tollivex::BallProperties> balls() {
        std::vector<tollivex::BallProperties> out;
        for (std::size_t i = count(12); i > 0; --i) {
            tollivex::BallProperties b;
            b.name = text();
            b.maxUpgradeLevel = integer();
            b.ultimateCost = integer();
            b.statValues = {single(), single(), single(), single(), single()};
            b.currentStatValues = {single(), single(), single(), single(), single()};
            // The per-upgrade arrays have five entries, one per stat, and are filled side by side
            // so that one index belongs to one stat.
            for (int k = 0; k < 5; ++k) {
                b.upgradeValues[k] = single();
                b.upgradeCosts[k] = integer();
                b.currentLevels[k] = integer();
                b.ultimatePower[k] = single();
            }
            b.hasUltimatePower = boolean();
            out.push_back(std::move(b));
        }
        return out;
    }

private:
    // Gives 0 to n - 1. n must be at least 1, because n - 1 would wrap to the largest size_t for
    // 0.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::mt19937 rng_;
};

}   // namespace storetest
