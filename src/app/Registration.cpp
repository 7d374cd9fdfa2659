#include "app/Registration.h"

#include "economy/EconomyRegistration.h"
#include "objects/ObjectRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "data/DataComponents.h"
#include "platform/core/Reflection.h"
#include "results/ResultsRegistration.h"
#include "platform/widgets/WidgetSystem.h"
#include "ui/UiRegistration.h"
#include "platform/fx/FxSystem.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerDataComponents();
    platform::registerWidgetComponents();
    registerEconomyComponents();
    registerResultsComponents();
    platform::registerAudioComponents();
    registerUiComponents();
    platform::registerFxComponents();
    registerObjectComponents();
}

} // namespace tollivex
