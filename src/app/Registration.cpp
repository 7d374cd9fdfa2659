#include "app/Registration.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/WidgetSystem.h"
#include "ui/UiRegistration.h"
#include "platform/desktop/InputBinding.h"
#include "platform/fx/Camera.h"
#include "platform/fx/FxSystem.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerWidgetComponents();
    platform::registerAudioComponents();
    registerUiComponents();
    platform::registerDesktopComponents();
    platform::registerCameraComponents();
    platform::registerFxComponents();
}

} // namespace tollivex
