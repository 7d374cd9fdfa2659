#include "app/Registration.h"

#include "objects/ObjectRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/fx/FxSystem.h"
#include "platform/physics/Physics.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/PlayBallRegistration.h"
#include "play/PlayLevelRegistration.h"
#include "ui/UiRegistration.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerPhysicsComponents();
    platform::registerWidgetComponents();
    platform::registerAudioComponents();
    registerUiComponents();
    platform::registerFxComponents();
    registerPlayBallComponents();
    registerObjectComponents();
    registerPlayLevelComponents();
}

} // namespace tollivex
