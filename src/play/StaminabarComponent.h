// The ball's stamina for rushing, shown as a bar whose full fill amount is 0.4 (not 1).
//
// While rush is available (`actived`) the bar drains as the rush button is held, a full bar lasting `duration`
// seconds, and refills by itself at 0.08 a second (5 s from empty). Running empty makes the ball tired: it
// cannot rush, and the bar cannot drain, until it has refilled completely. The fill amount of `staminabar` is
// the state; a ball without the widget has no stamina to spend. Scaled frame time: pausing holds the bar.
// On a keyboard the left Shift key holds rush as the button does, for the bar and the movement alike.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Image.h"

namespace tollivex {

class Joybutton;

class StaminabarComponent : public platform::Component {
public:
    static constexpr float kFullFill = 0.4f;
    static constexpr float kRefillPerSecond = 0.08f;
    static constexpr platform::Color kFreshColor{0.8666667f, 0.47843137f, 0.15294118f};   // 221, 122, 39
    static constexpr platform::Color kTiredColor{0.5f, 0.5f, 0.5f};

    platform::Handle<platform::Image> staminabar;
    bool isTired = false;
    /// Rush is available: the active ball's rush duration is above 0.
    bool actived = false;
    /// Seconds of rushing that a full bar lasts.
    float duration = 0;
    platform::Handle<Joybutton> joybutton;

    static void declareFields(platform::Fields<StaminabarComponent>& f);

    /// What the movement asks before it rushes: available and not tired.
    bool canRush() const { return actived && !isTired && static_cast<bool>(staminabar); }
    /// The rush button is held, or on a keyboard the left Shift key.
    bool rushHeld() const;

    void update() override;

private:
    void refill(platform::Image& bar, float dt);
};

}   // namespace tollivex
