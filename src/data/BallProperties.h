// One ball kind and its upgrades, an entry of save file "UpgBallStats".
// The five positions of every array: speed, jump, health, rush power, rush duration.
#pragma once

#include <array>
#include <string>

#include "data/Stats.h"

namespace tollivex {

struct BallProperties {
    std::string name;
    int maxUpgradeLevel = 0;
    int ultimateCost = 0;              // diamonds
    Stats statValues;                  // base statistics
    Stats currentStatValues;           // after upgrades (setCurrentValues)
    std::array<float, 5> upgradeValues{};   // gain per upgrade level
    std::array<int, 5> upgradeCosts{};      // coins to raise a statistic from level L, by L
    std::array<int, 5> currentLevels{};     // upgrade level of each statistic
    std::array<float, 5> ultimatePower{};   // replace everything once bought
    bool hasUltimatePower = false;

    BallProperties() = default;
    // The game's construction: currentStatValues is computed from the rest; hasUltimatePower is false.
    BallProperties(int maxlevel, std::string namee, Stats statValuess, std::array<float, 5> upgradeValuess,
                   std::array<int, 5> upgradeCostss, std::array<int, 5> currentLevelss,
                   std::array<float, 5> ultimatePowerr, int ultimateCostt);

    // Recomputes currentStatValues: the ultimate statistics once owned, else base + gain × level (single
    // precision).
    void setCurrentValues();

    bool operator==(const BallProperties&) const = default;
};

}  // namespace tollivex
