/*
 * Decides at level start whether the help panel stays up, and takes it down by whichever comes
 * first, the close button or a wait in real time.
 */
#include "ui/ControlsHelpScript.h"

#include "data/SettingsKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void ControlsHelpScript::declareFields(platform::Fields<ControlsHelpScript>& f) {
    f.field("closeBtn", &ControlsHelpScript::closeBtn).field("seconds", &ControlsHelpScript::seconds);
}

void ControlsHelpScript::start() {
    if (!platform::Application::hasWindow() || settings::controlsHelpShown.get() == 1) {
        gameObject().setActive(false);
        return;
    }
    settings::controlsHelpShown.set(1);
    if (closeBtn) closeBtn->onClick.addListener(*this, [this] { gameObject().setActive(false); });
    startRoutine(putAwayLater());
}

platform::Routine ControlsHelpScript::putAwayLater() {
    co_await platform::waitRealtime(seconds);
    // The button makes the same call, so neither way out needs to know whether the other came
    // first.
    gameObject().setActive(false);
}

}   // namespace tollivex
