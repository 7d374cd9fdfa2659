// A second, simpler menu: start, exit, shop and achievements, without sounds or confirmations.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"

namespace tollivex {

class SimpleGameController : public platform::Component {
public:
    platform::Handle<platform::Button> startGameBtn, ExitGameBtn, ShopBtn, achievementBtn;

    static void declareFields(platform::Fields<SimpleGameController>& f);

    void StartGame();
    void ExitGame();
    void GotoShop();
    void GotoAchievements();

    void start() override;
};

}   // namespace tollivex
