/*
 * Adds the shared interface scripts to the one component registry, each under a string that
 * content uses to name it. The strings repeat the class names letter for letter, so renaming a
 * class does not change the registered name.
 */
#include "ui/UiRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "ui/AlertDailogScript.h"
#include "ui/ControlsHelpScript.h"
#include "ui/FadingTextScript.h"
#include "ui/MapTitle.h"
#include "ui/OnOffTextScript.h"
#include "ui/OptionScript.h"
#include "ui/ScreenNotice.h"

namespace tollivex {

void registerUiComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<AlertDailogScript>("AlertDailogScript");
    registry.add<FadingTextScript>("FadingTextScript");
    registry.add<OptionScript>("OptionScript");
    registry.add<OnOffTextScript>("OnOffTextScript");
    registry.add<ScreenNoticeScript>("ScreenNoticeScript");
    registry.add<MapTitle>("MapTitle");
    registry.add<ControlsHelpScript>("ControlsHelpScript");
}

}   // namespace tollivex
