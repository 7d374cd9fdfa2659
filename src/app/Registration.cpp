#include "app/Registration.h"

#include "economy/EconomyRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/fx/FxSystem.h"
#include "results/ResultsRegistration.h"
#include "platform/widgets/WidgetSystem.h"
#include "ui/UiRegistration.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerWidgetComponents();
    platform::registerFxComponents();
    registerEconomyComponents();
    registerResultsComponents();
    platform::registerAudioComponents();
    registerUiComponents();
}

} // namespace tollivex
