/*
 * Turns clicks on four menu buttons into requests to the world: three scene loads and a quit.
 * start attaches one listener per button, and each listener calls the matching public method.
 */
#include "ui/SimpleGameController.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"

namespace tollivex {

void SimpleGameController::declareFields(platform::Fields<SimpleGameController>& f) {
    // The strings are the names reflection knows the fields by, including their uneven capitals.
    f.field("startGameBtn", &SimpleGameController::startGameBtn)
        .field("ExitGameBtn", &SimpleGameController::ExitGameBtn);
    f.field("ShopBtn", &SimpleGameController::ShopBtn).field("achievementBtn", &SimpleGameController::achievementBtn);
}

void SimpleGameController::start() {
    // A handle that is not set is skipped, so a menu may leave out buttons.
    if (startGameBtn) startGameBtn->onClick.addListener(*this, [this] { StartGame(); });
    if (ExitGameBtn) ExitGameBtn->onClick.addListener(*this, [this] { ExitGame(); });
    if (ShopBtn) ShopBtn->onClick.addListener(*this, [this] { GotoShop(); });
    if (achievementBtn) achievementBtn->onClick.addListener(*this, [this] { GotoAchievements(); });
}

void SimpleGameController::StartGame() { world().loadScene("levelspage"); }
void SimpleGameController::ExitGame() { world().requestQuit(); }
void SimpleGameController::GotoShop() { world().loadScene("shop"); }
void SimpleGameController::GotoAchievements() { world().loadScene("achievement"); }

}   // namespace tollivex
