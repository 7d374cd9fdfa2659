#include "results/SimpleResultKeys.h"

#include "data/SettingsKeys.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace tollivex {

void SimpleResultKeys::declareFields(platform::Fields<SimpleResultKeys>&) {}

void SimpleResultKeys::awake() {
    settings::isfailed.set(settings::LevelSuccess.get() == 1 ? 0 : 1);
    settings::levelname.set(world().activeSceneName());
    settings::levelscore.set(settings::LevelScore.get());
    settings::levelcoin.set(settings::LevelCoin.get());
    settings::leveltime.set(static_cast<float>(settings::LevelTime.get()));
    // Only a diamond taken in this play is handed over; one left from an earlier panel stays as it is.
    if (settings::LevelSuccess.get() == 1 && settings::LevelDiamond.get() == 1) settings::diamond.set(1);
}

}   // namespace tollivex
