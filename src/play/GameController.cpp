/*
 * Switches the in-level bar on and off as one group and writes the loss of a level into the
 * settings. CircleHealthbar::die calls PreventClicking and then FailSetting;
 * PlayLogicScript::resurrectBall calls EnableClicking, which leaves the recorded loss as it is.
 */
#include "play/GameController.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"
#include "play/GameTouchController.h"
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

void GameController::declareFields(Fields<GameController>& f) {
    f.field("menuBtn", &GameController::menuBtn).field("restartBtn", &GameController::restartBtn);
    f.field("pauseBtn", &GameController::pauseBtn).field("InventoryBtn", &GameController::InventoryBtn);
    f.field("InventoryContainer", &GameController::InventoryContainer);
    f.field("gameTouchController", &GameController::gameTouchController);
}

void GameController::setBarInteractable(bool interactable) {
    // A button the scene leaves empty is passed over, so a level may lack some of the four.
    for (const Handle<Button>& b : {menuBtn, restartBtn, pauseBtn, InventoryBtn}) {
        if (Button* button = b.get()) button->interactable = interactable;
    }
}

void GameController::PreventClicking() {
    setBarInteractable(false);
    if (GameObject* panel = InventoryContainer.get()) panel->setActive(false);
}

void GameController::EnableClicking() { setBarInteractable(true); }

void GameController::FailSetting() {
    settings::levelname.set(world().activeSceneName());
    settings::LevelSuccess.set(0);
}

}   // namespace tollivex
