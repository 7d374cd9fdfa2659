#include "results/ResultsRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "results/GameLevelMenu.h"
#include "results/LevelCompletedScript.h"
#include "results/LevelsJoyButton.h"
#include "results/PlaceLevelsScript.h"

namespace tollivex {

void registerResultsComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<LevelCompletedScript>("LevelCompletedScript");
    r.add<PlaceLevelsScript>("PlaceLevelsScript");
    r.add<LevelsJoyButton>("LevelsJoyButton");
    r.add<GameLevelMenu>("GameLevelMenu");
}

} // namespace tollivex
