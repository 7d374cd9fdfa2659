/*
 * Switches four buttons on or off together and writes a lost play to the settings store.
 * CircleHealthbar::die calls PreventClicking and then FailSetting.
 */
#include "play/GameController.h"

#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "play/GameTouchController.h"

using namespace platform;

namespace tollivex {

void GameController::declareFields(Fields<GameController>& f) {
    f.field("menuBtn", &GameController::menuBtn).field("restartBtn", &GameController::restartBtn);
    f.field("pauseBtn", &GameController::pauseBtn).field("InventoryBtn", &GameController::InventoryBtn);
    f.field("InventoryContainer", &GameController::InventoryContainer);
    f.field("gameTouchController", &GameController::gameTouchController);
}

void GameController::setBarInteractable(bool interactable) {
    // Unset buttons are skipped, so a level may leave some out.
    for (const Handle<Button>& b : {menuBtn, restartBtn, pauseBtn, InventoryBtn}) {
        if (Button* button = b.get()) button->interactable = interactable;
    }
}

void GameController::PreventClicking() {
    setBarInteractable(false);
    if (GameObject* panel = InventoryContainer.get()) panel->setActive(false);
}

void GameController::EnableClicking() { setBarInteractable(true); }

// Takes the name of the scene active at the time of the call, so it must run before another scene
// becomes active.
void GameController::FailSetting() {
    Settings::setString("levelname", world().activeSceneName());
    Settings::setInt("LevelSuccess", 0);
}

}  // namespace tollivex
