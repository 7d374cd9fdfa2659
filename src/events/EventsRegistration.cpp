/*
 * Ties each event component class to the string it is registered under, in one call on the shared
 * registry.
 */
#include "events/EventsRegistration.h"

#include "events/BonusLevelScript.h"
#include "events/FloorDescendScript.h"
#include "events/GameModesScript.h"
#include "events/MonsterHuntScript.h"
#include "events/RunAndCollectScript.h"
#include "events/RunOutTimeScript.h"
#include "events/SettleOnLanding.h"
#include "events/SurvivalGameScript.h"
#include "events/TowerClimbScript.h"
#include "events/lavaScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

// The strings are separate from the class names, so renaming a class does not change its key. They
// are written exactly as the classes are, including the small first letter of lavaScript. The
// headers above are needed because each class is a template argument here.
void registerEventsComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<GameModesScript>("GameModesScript");
    registry.add<MonsterHuntScript>("MonsterHuntScript");
    registry.add<SurvivalGameScript>("SurvivalGameScript");
    registry.add<RunAndCollectScript>("RunAndCollectScript");
    registry.add<BonusLevelScript>("BonusLevelScript");
    registry.add<RunOutTimeScript>("RunOutTimeScript");
    registry.add<TowerClimbScript>("TowerClimbScript");
    registry.add<FloorDescendScript>("FloorDescendScript");
    registry.add<lavaScript>("lavaScript");
    registry.add<SettleOnLanding>("SettleOnLanding");
}

}   // namespace tollivex
