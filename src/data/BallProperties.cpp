/*
 * Builds a ball kind's record and derives its effective statistics from base values, upgrade
 * levels and the ultimate power. The derived values are stored, not computed on reading, so code
 * that changes a level, a gain or hasUltimatePower must call setCurrentValues again; equality
 * compares the stored result too.
 */
#include "data/BallProperties.h"

namespace tollivex {

BallProperties::BallProperties(int maxlevel, std::string namee, Stats statValuess,
                               std::array<float, 5> upgradeValuess, std::array<int, 5> upgradeCostss,
                               std::array<int, 5> currentLevelss, std::array<float, 5> ultimatePowerr,
                               int ultimateCostt)
    : name(std::move(namee)), maxUpgradeLevel(maxlevel), ultimateCost(ultimateCostt), statValues(statValuess),
      upgradeValues(upgradeValuess), upgradeCosts(upgradeCostss), currentLevels(currentLevelss),
      ultimatePower(ultimatePowerr) {
    setCurrentValues();
}

void BallProperties::setCurrentValues() {
    if (hasUltimatePower) {
        // Ultimate values replace the statistics outright: base values and bought levels no longer
        // count.
        currentStatValues = Stats(ultimatePower[0], ultimatePower[1], ultimatePower[2], ultimatePower[3],
                                  ultimatePower[4]);
        return;
    }
    // Each product and sum is rounded to single precision, as the game's float arithmetic does.
    auto at = [&](float base, int i) {
        // With base 10, gain 0.5 and level 3 the result is 11.5; level 0 leaves the base
        // unchanged.
        const float gain = upgradeValues[static_cast<std::size_t>(i)] *
                           static_cast<float>(currentLevels[static_cast<std::size_t>(i)]);
        return base + gain;
    };
    currentStatValues = Stats(at(statValues.speed, 0), at(statValues.jump, 1), at(statValues.health, 2),
                              at(statValues.rushPower, 3), at(statValues.rushDuration, 4));
}

}  // namespace tollivex
