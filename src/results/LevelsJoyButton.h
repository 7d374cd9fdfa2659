// The touch handler of a level button on the map and of the daily bonus button: a press starts the level
// named by the button's own object, or explains why it cannot.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class LevelsJoyButton : public platform::Component, public platform::PointerHandler {
public:
    bool Pressed = false;                             // true while the finger is down
    bool BonusBtn = false;                            // the daily bonus button
    std::shared_ptr<platform::Sprite> lockedSprite;   // the picture of a locked button

    static void declareFields(platform::Fields<LevelsJoyButton>& f);

    void onPointerDown(const platform::PointerEvent& event) override;
    void onPointerUp(const platform::PointerEvent& event) override;
};

}   // namespace tollivex
