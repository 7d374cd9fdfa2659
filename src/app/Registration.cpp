#include "app/Registration.h"

#include "data/DataComponents.h"
#include "economy/EconomyRegistration.h"
#include "objects/ObjectRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/fx/FxSystem.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/PlayBallRegistration.h"
#include "play/PlayLevelRegistration.h"
#include "results/ResultsRegistration.h"
#include "ui/UiRegistration.h"
#include "platform/physics/Physics.h"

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
    registerPlayBallComponents();
    registerPlayLevelComponents();
    platform::registerPhysicsComponents();
}

} // namespace tollivex
