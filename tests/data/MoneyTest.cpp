// Money sums held within the stored Int32 range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/Money.h"

using tollivex::addMoney;

TEST(Money, SumsSaturateAtTheStoredFieldsLimits) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    struct Row {
        int total;
        std::int64_t amount;
        int sum;
    };
    const Row rows[] = {
        {10, 5, 15},
        {10, -15, -5},   // a charge may go below zero; the callers check the price first
        {kMax - 5, 9, kMax},
        {kMax, kMax, kMax},
        {kMin + 1, -2, kMin},
        {0, std::numeric_limits<std::int64_t>::max(), kMax},
        {0, std::numeric_limits<std::int64_t>::min(), kMin},
        {kMin, std::numeric_limits<std::int64_t>::max(), kMax},
        {kMax, -1, kMax - 1},
    };
    for (const Row& r : rows) EXPECT_EQ(addMoney(r.total, r.amount), r.sum) << r.total << " + " << r.amount;
    static_assert(addMoney(kMax, 1) == kMax);
}
