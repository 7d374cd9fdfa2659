#include "play/StaminabarComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "play/Joybutton.h"

using namespace platform;

namespace tollivex {

void StaminabarComponent::declareFields(Fields<StaminabarComponent>& f) {
    f.field("staminabar", &StaminabarComponent::staminabar).field("isTired", &StaminabarComponent::isTired);
    f.field("actived", &StaminabarComponent::actived).field("duration", &StaminabarComponent::duration);
    f.field("joybutton", &StaminabarComponent::joybutton);
}

void StaminabarComponent::update() {
    if (!actived) return;
    Image* bar = staminabar.get();
    if (!bar) return;
    const float dt = Time::deltaTime();
    if (isTired) {
        refill(*bar, dt);
        // The refill is capped at exactly the full amount, so equality is reached, never overshot.
        if (bar->fillAmount() == kFullFill) {
            isTired = false;
            bar->color = kFreshColor;
        }
        return;
    }
    if (rushHeld()) {
        // A duration of 0 or less cannot be rushed at all: the first held frame empties the bar.
        float drained = duration > 0 ? bar->fillAmount() - kFullFill * dt / duration : 0.0f;
        if (drained <= 0) {
            bar->setFillAmount(0);
            isTired = true;
            bar->color = kTiredColor;
        } else {
            bar->setFillAmount(drained);
        }
        return;
    }
    refill(*bar, dt);
}

bool StaminabarComponent::rushHeld() const { return (joybutton && joybutton->Pressed) || Input::getKey("left shift"); }

void StaminabarComponent::refill(Image& bar, float dt) {
    bar.setFillAmount(std::min(kFullFill, bar.fillAmount() + kRefillPerSecond * dt));
}

}   // namespace tollivex
