// An on-screen press button for the jump and rush controls: held, not clicked.
//
// `Pressed` is true from the moment a finger goes down on the button until that finger is lifted. The ball's
// movement and its stamina bar read it once per step or frame; nothing else happens on a press.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/PointerHandler.h"

namespace tollivex {

class Joybutton : public platform::Component, public platform::PointerHandler {
public:
    bool Pressed = false;

    static void declareFields(platform::Fields<Joybutton>& f);

    void onPointerDown(const platform::PointerEvent& event) override;
    void onPointerUp(const platform::PointerEvent& event) override;
    /// A button hidden or switched off while held never hears its finger lift: it lets go itself.
    void onDisable() override;
};

}   // namespace tollivex
