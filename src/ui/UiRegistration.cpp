#include "ui/UiRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "ui/AlertDailogScript.h"
#include "ui/FadingTextScript.h"
#include "ui/OnOffTextScript.h"
#include "ui/OptionScript.h"

namespace tollivex {

void registerUiComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<AlertDailogScript>("AlertDailogScript");
    registry.add<FadingTextScript>("FadingTextScript");
    registry.add<OptionScript>("OptionScript");
    registry.add<OnOffTextScript>("OnOffTextScript");
}

}   // namespace tollivex
