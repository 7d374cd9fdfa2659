/*
 * Keeps one ball's upgrade levels, sells upgrades against an account and derives the ball's
 * current statistics. upgrade first asks refusalOf, then takes the price and raises a level or
 * sets the ultimate flag, and finally recomputes through UpdateCurrentValues. The ball changes in
 * place, but the account is passed by value, so a caller must keep the returned one or the payment
 * is lost.
 */
#include "data/BallProperties.h"

#include <algorithm>
#include <cstdint>

#include "data/Money.h"

namespace tollivex {

BallProperties::BallProperties(int maxlevel, std::string namee, Stats statValuess, std::array<float, 5> upgradeValuess,
                               std::array<int, 5> upgradeCostss, std::array<int, 5> currentLevelss,
                               std::array<float, 5> ultimatePowerr, int ultimateCostt)
    : name(std::move(namee)),
      maxUpgradeLevel(maxlevel),
      ultimateCost(ultimateCostt),
      statValues(statValuess),
      upgradeValues(upgradeValuess),
      upgradeCosts(upgradeCostss),
      currentLevels(currentLevelss),
      ultimatePower(ultimatePowerr) {
    // Comes last because it reads the members set above, and hasUltimatePower, which is still
    // false from its initialiser.
    setCurrentValues();
}

void BallProperties::setCurrentValues() {
    if (hasUltimatePower) {
        currentStatValues =
            Stats(ultimatePower[0], ultimatePower[1], ultimatePower[2], ultimatePower[3], ultimatePower[4]);
        return;
    }
    // Each product and sum is rounded to single precision, as the game's float arithmetic does.
    auto at = [&](float base, int i) {
        // With base 10, a gain of 0.5 per level and level 3, this is 1.5 and the result 11.5;
        // level 0 leaves the base as it is.
        const float gain =
            upgradeValues[static_cast<std::size_t>(i)] * static_cast<float>(currentLevels[static_cast<std::size_t>(i)]);
        return base + gain;
    };
    currentStatValues = Stats(at(statValues.speed, 0), at(statValues.jump, 1), at(statValues.health, 2),
                              at(statValues.rushPower, 3), at(statValues.rushDuration, 4));
}

namespace {

// The order is the index into the arrays, so "endurance" at 2 is the health statistic. Reordering
// the words would upgrade the wrong one.
constexpr std::string_view kUpgradeTypes[] = {"speed", "jump", "endurance", "rushpower", "rushduration"};
constexpr std::string_view kUltimate = "ultimate";

}   // namespace

int statIndexOf(std::string_view type) {
    for (int i = 0; i < 5; ++i)
        if (kUpgradeTypes[i] == type) return i;
    return -1;
}

bool BallProperties::isFullyUpgraded() const {
    // Tests for equality, so a level above the maximum does not count as full.
    return std::all_of(currentLevels.begin(), currentLevels.end(), [&](int l) { return l == maxUpgradeLevel; });
}

PlayerAccount BallProperties::UpdateCurrentValues(PlayerAccount pa) {
    setCurrentValues();
    if (name == pa.activePlayerBall) {
        pa.activeBallSpeed = currentStatValues.speed;
        pa.activeBallJump = currentStatValues.jump;
        pa.activeBallHealth = currentStatValues.health;
        pa.activeBallRushPower = currentStatValues.rushPower;
        pa.activeBallRushDuration = currentStatValues.rushDuration;
    }
    return pa;
}

// An empty answer also covers unknown types, so it alone does not prove that a purchase will
// happen.
std::string_view BallProperties::refusalOf(std::string_view type, const PlayerAccount& pa) const {
    if (int i = statIndexOf(type); i >= 0) {
        const int level = currentLevels[static_cast<std::size_t>(i)];
        // A level outside the price list (a damaged record) is refused like the top level.
        if (level < 0 || level >= maxUpgradeLevel || level >= static_cast<int>(upgradeCosts.size()))
            return kCoinsRefusal;
        // The price is picked by level, not by statistic, so all five share one list: with costs
        // starting 100, 200, going from level 1 to 2 costs 200 for jump and speed alike. The range
        // check above must come first, as it guards this lookup.
        if (pa.totalCoinCount < upgradeCosts[static_cast<std::size_t>(level)]) return kCoinsRefusal;
        return {};
    }
    if (type == kUltimate) {
        if (hasUltimatePower) return kOwnedRefusal;
        // A statistic below the top is told as the diamonds message too, as the game has it.
        if (!isFullyUpgraded() || pa.totalDiamondCount < ultimateCost) return kDiamondsRefusal;
        return {};
    }
    return {};
}

PlayerAccount BallProperties::upgrade(std::string_view type, PlayerAccount pa, const RefusalTeller& tell) {
    if (std::string_view refusal = refusalOf(type, pa); !refusal.empty()) {
        if (tell) tell(refusal);
    } else if (int i = statIndexOf(type); i >= 0) {
        int& level = currentLevels[static_cast<std::size_t>(i)];
        // Paid before the level rises, because the level selects the price: 500 coins at level 1
        // with a price of 200 leave 300, then the level becomes 2. The price is widened before it
        // is negated, so the negation cannot overflow an int.
        pa.totalCoinCount =
            addMoney(pa.totalCoinCount, -static_cast<std::int64_t>(upgradeCosts[static_cast<std::size_t>(level)]));
        level += 1;
    } else if (type == kUltimate) {
        pa.totalDiamondCount = addMoney(pa.totalDiamondCount, -static_cast<std::int64_t>(ultimateCost));
        // The levels stay as they are; from here on setCurrentValues ignores them and uses
        // ultimatePower.
        hasUltimatePower = true;
    }
    return UpdateCurrentValues(std::move(pa));
}

}   // namespace tollivex
