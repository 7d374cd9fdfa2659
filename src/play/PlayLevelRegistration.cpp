/*
 * Enters the level controller and its helpers, both sets of contact rules and the path pad in the
 * same shared registry that the ball's components use.
 */
#include "play/PlayLevelRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "play/ChoosePathScript.h"
#include "play/GameController.h"
#include "play/GameTouchController.h"
#include "play/PlayLogicScript.h"
#include "play/PlayerActionScript.h"
#include "play/PlayerEventActionScript.h"

namespace tollivex {

void registerPlayLevelComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    // Each name is plain text that the compiler can't check against the class beside it.
    registry.add<PlayLogicScript>("PlayLogicScript");
    registry.add<GameTouchController>("GameTouchController");
    registry.add<GameController>("GameController");
    registry.add<PlayerActionScript>("PlayerActionScript");
    registry.add<PlayerEventActionScript>("PlayerEventActionScript");
    registry.add<ChoosePathScript>("ChoosePathScript");
}

}   // namespace tollivex
