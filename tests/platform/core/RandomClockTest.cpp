/*
 * Checks the bounds and repeatability of the random generator, and the parsing and day counting of
 * the clock. Both keep global state, so the tests seed the generator first and clear the
 * overridden date at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndFloatRangesIncludeBoth) {
    Random::seed(42);
    std::set<int> seen;
    // With four possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed makes each run the same.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u) << "every value of [0, 4) turns up";
    EXPECT_EQ(Random::range(5, 5), 5) << "empty range gives its minimum";
    for (int i = 0; i < 2000; ++i) {
        float f = Random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
    Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(ClockTest, DayOfYearAndParsing) {
    struct Row {
        const char* text;
        int day;   // 0: refused
    };
    // Worked case: 2024-03-01 is 31 + 29 + 1 = 61 in a leap year. A month of one digit is refused.
    const Row rows[] = {
        {"2026-01-01", 1}, {"2026-12-31", 365}, {"2024-12-31", 366}, {"2024-03-01", 61},
        {"2026-02-29", 0}, {"2026-13-01", 0},   {"2026-1-01", 0},    {"hello", 0},
    };
    for (const Row& r : rows) {
        auto d = Clock::parseDate(r.text);
        if (r.day == 0) {
            EXPECT_FALSE(d) << r.text;
        } else {
            ASSERT_TRUE(d) << r.text;
            EXPECT_EQ(Clock::dayOfYear(*d), r.day) << r.text;
        }
    }
    Clock::setToday({2026, 2, 1});
    EXPECT_EQ(Clock::dayOfYear(), 32);
    // Removes the override, which would otherwise leak into later tests.
    Clock::clearToday();
}
