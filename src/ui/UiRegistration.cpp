#include "ui/UiRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "ui/AlertDailogScript.h"
#include "ui/FadingTextScript.h"

namespace tollivex {

void registerUiComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<AlertDailogScript>("AlertDailogScript");
    registry.add<FadingTextScript>("FadingTextScript");
}

} // namespace tollivex
