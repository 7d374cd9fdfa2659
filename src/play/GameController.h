// The click blocker of a level: the in-level bar's buttons stop reacting while a play closes, and a lost
// play is recorded. Sits on the object tagged "GameController" next to GameTouchController.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"

namespace tollivex {

class GameTouchController;

class GameController : public platform::Component {
public:
    platform::Handle<platform::Button> menuBtn;
    platform::Handle<platform::Button> restartBtn;
    platform::Handle<platform::Button> pauseBtn;
    platform::Handle<platform::Button> InventoryBtn;
    platform::Handle<platform::GameObject> InventoryContainer;   // the inventory panel
    platform::Handle<GameTouchController> gameTouchController;   // kept for the scene; no operation uses it

    static void declareFields(platform::Fields<GameController>& f);

    /// The four bar buttons stay visible but ignore touches; the inventory panel closes. At death and finish.
    void PreventClicking();
    /// The four bar buttons react again; the inventory panel stays closed. After a resurrection.
    void EnableClicking();
    /// "levelname" = the active scene, "LevelSuccess" = 0. At death.
    void FailSetting();

private:
    void setBarInteractable(bool interactable);
};

}   // namespace tollivex
