/*
 * Adds six component types to the single shared registry instance, each under a string equal to
 * its class name.
 */
#include "results/ResultsRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "results/ClickAction.h"
#include "results/GameLevelMenu.h"
#include "results/LevelCompletedScript.h"
#include "results/LevelsJoyButton.h"
#include "results/PlaceLevelsScript.h"
#include "results/SimpleResultKeys.h"

namespace tollivex {

void registerResultsComponents() {
    auto& r = platform::ComponentRegistry::instance();
    // The string is separate from the template argument, so renaming a class does not change its
    // registered name.
    r.add<LevelCompletedScript>("LevelCompletedScript");
    r.add<PlaceLevelsScript>("PlaceLevelsScript");
    r.add<LevelsJoyButton>("LevelsJoyButton");
    r.add<GameLevelMenu>("GameLevelMenu");
    r.add<ClickAction>("ClickAction");
    r.add<SimpleResultKeys>("SimpleResultKeys");
}

}   // namespace tollivex
