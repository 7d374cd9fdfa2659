// A touch handler for decorations that lead somewhere: a click on an element tagged "shop" opens the shop,
// one tagged "mainmenu" goes to the main menu; other tags do nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/widgets/PointerHandler.h"

namespace tollivex {

class MainMenuClicker : public platform::Component, public platform::PointerHandler {
public:
    void onPointerClick(const platform::PointerEvent& event) override;
};

}   // namespace tollivex
