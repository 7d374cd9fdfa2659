#include "events/EventsRegistration.h"

#include "events/BonusLevelScript.h"
#include "events/GameModesScript.h"
#include "events/MonsterHuntScript.h"
#include "events/RunAndCollectScript.h"
#include "events/RunOutTimeScript.h"
#include "events/SurvivalGameScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void registerEventsComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<GameModesScript>("GameModesScript");
    registry.add<MonsterHuntScript>("MonsterHuntScript");
    registry.add<SurvivalGameScript>("SurvivalGameScript");
    registry.add<RunAndCollectScript>("RunAndCollectScript");
    registry.add<BonusLevelScript>("BonusLevelScript");
    registry.add<RunOutTimeScript>("RunOutTimeScript");
}

}   // namespace tollivex
