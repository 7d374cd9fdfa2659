// One ball kind and its upgrades, an entry of save file "UpgBallStats".
// The five positions of every array: speed, jump, health, rush power, rush duration.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/PlayerAccount.h"
#include "data/Stats.h"

namespace tollivex {

struct BallProperties {
    std::string name;
    int maxUpgradeLevel = 0;
    int ultimateCost = 0;                   // diamonds
    Stats statValues;                       // base statistics
    Stats currentStatValues;                // after upgrades (setCurrentValues)
    std::array<float, 5> upgradeValues{};   // gain per upgrade level
    std::array<int, 5> upgradeCosts{};      // coins to raise a statistic from level L, by L
    std::array<int, 5> currentLevels{};     // upgrade level of each statistic
    std::array<float, 5> ultimatePower{};   // replace everything once bought
    bool hasUltimatePower = false;

    // The refusals of upgrade, shown in an "info" dialog headed "Failed".
    static constexpr const char* kCoinsRefusal = "You Can't Upgrade That Stat. You Don't Have Enough Coins.";
    static constexpr const char* kDiamondsRefusal = "You Can't Unlock Ultimate Power. You Don't Have Enough Diamonds.";
    static constexpr const char* kOwnedRefusal = "You Have Already Unlocked Ultimate Power.";

    BallProperties() = default;
    // The game's construction: currentStatValues is computed from the rest; hasUltimatePower is false.
    BallProperties(int maxlevel, std::string namee, Stats statValuess, std::array<float, 5> upgradeValuess,
                   std::array<int, 5> upgradeCostss, std::array<int, 5> currentLevelss,
                   std::array<float, 5> ultimatePowerr, int ultimateCostt);

    // Recomputes currentStatValues: the ultimate statistics once owned, else base + gain × level (single
    // precision).
    void setCurrentValues();
    // Recomputes, then copies the five current values into pa's active-ball members when this is pa's active
    // ball (exact name). Returns pa.
    PlayerAccount UpdateCurrentValues(PlayerAccount pa);

    // Tells the player a refusal; the screens open it in an "info" dialog headed "Failed" on "Canvas" unless a
    // dialog is open (UpgradeButtonsScript). The records know no screen, so the teller is handed in.
    using RefusalTeller = std::function<void(std::string_view)>;

    // One upgrade paid from pa: `type` is "speed", "jump", "endurance", "rushpower", "rushduration" (coins,
    // upgradeCosts at the statistic's level) or "ultimate" (ultimateCost diamonds, once every level is at the
    // top). A refusal changes nothing and goes to `tell`; any other type changes nothing and says nothing.
    // Always ends with UpdateCurrentValues; the caller saves the account and the ball list.
    PlayerAccount upgrade(std::string_view type, PlayerAccount pa, const RefusalTeller& tell = {});
    // What upgrade(type, pa) would refuse with, or empty when it would pay (or the type is none of the six).
    std::string_view refusalOf(std::string_view type, const PlayerAccount& pa) const;
    // Every statistic at maxUpgradeLevel.
    bool isFullyUpgraded() const;

    bool operator==(const BallProperties&) const = default;
};

// The statistic's position 0 to 4 for an upgrade type ("speed" ... "rushduration"), or -1.
int statIndexOf(std::string_view type);

}   // namespace tollivex
