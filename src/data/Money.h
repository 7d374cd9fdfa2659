// Adding coins and diamonds. The account stores both as Int32 (PlayerAccount, the save format), so every sum
// saturates at that field's limits instead of overflowing: a rich player's win leaves the largest count, never
// a negative one. Every place that credits or charges money goes through this.
#pragma once

#include <cstdint>
#include <limits>

namespace tollivex {

/// `total` + `amount`, held within the stored Int32 range.
constexpr int addMoney(int total, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Both bounded by 2^63 / 2: no overflow in the sum itself.
    if (amount > hi - lo) amount = hi - lo;
    if (amount < lo - hi) amount = lo - hi;
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

}   // namespace tollivex
