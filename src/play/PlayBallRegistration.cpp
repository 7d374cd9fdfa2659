#include "play/PlayBallRegistration.h"

#include "platform/core/Reflection.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"

namespace tollivex {

void registerPlayBallComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<Joybutton>("Joybutton");
    r.add<StaminabarComponent>("StaminabarComponent");
}

} // namespace tollivex
