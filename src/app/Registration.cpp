/*
 * Runs the registration function of each component group, engine and game, from one list, at most
 * once per process.
 */
#include "app/Registration.h"

#include "data/DataComponents.h"
#include "economy/EconomyRegistration.h"
#include "events/EventsRegistration.h"
#include "objects/ObjectRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputBinding.h"
#include "platform/fx/Camera.h"
#include "platform/fx/FxSystem.h"
#include "platform/physics/Physics.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/PlayBallRegistration.h"
#include "play/PlayLevelRegistration.h"
#include "results/ResultsRegistration.h"
#include "ui/MenuRegistration.h"
#include "ui/UiRegistration.h"

namespace tollivex {

void registerAllComponents() {
    // The flag is set before the calls, so a call made during registration returns at once instead
    // of starting over. It is a plain bool: the first call must finish before another thread makes
    // one.
    static bool done = false;
    if (done) return;
    done = true;
    // A new component group needs its own line in this list to be registered here.
    registerDataComponents();
    platform::registerWidgetComponents();
    registerEconomyComponents();
    registerResultsComponents();
    platform::registerAudioComponents();
    registerUiComponents();
    registerMenuComponents();
    registerEventsComponents();
    platform::registerFxComponents();
    registerObjectComponents();
    platform::registerPhysicsComponents();
    registerPlayBallComponents();
    registerPlayLevelComponents();
    platform::registerInputComponents();
    platform::registerCameraComponents();
}

}   // namespace tollivex
