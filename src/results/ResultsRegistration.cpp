#include "results/ResultsRegistration.h"

#include "platform/core/Reflection.h"
#include "results/LevelCompletedScript.h"

namespace tollivex {

void registerResultsComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<LevelCompletedScript>("LevelCompletedScript");
}

} // namespace tollivex
