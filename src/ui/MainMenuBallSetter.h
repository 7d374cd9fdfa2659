// Shows the balls the player owns as decorations on the main menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class MainMenuBallSetter : public platform::Component {
public:
    // Display models; the white ball's is active in the scene already (every account owns it).
    platform::Handle<platform::GameObject> simplewhite, redmetallic, bluematte, golfball, shinyball, woodenball,
        brickball;

    static void declareFields(platform::Fields<MainMenuBallSetter>& f);
    void start() override;
};

}   // namespace tollivex
