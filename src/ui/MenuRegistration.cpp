/*
 * Enters the menu's component types in the shared registry, each under its class name as a string.
 * Type and string are given separately, so renaming a class does not change the name it is
 * registered under.
 */
#include "ui/MenuRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "ui/CreditScript.h"
#include "ui/MainMenuBallSetter.h"
#include "ui/MainMenuClicker.h"
#include "ui/MainMenuScript.h"
#include "ui/SimpleGameController.h"

namespace tollivex {

void registerMenuComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<MainMenuScript>("MainMenuScript");
    r.add<MainMenuBallSetter>("MainMenuBallSetter");
    r.add<MainMenuClicker>("MainMenuClicker");
    r.add<SimpleGameController>("SimpleGameController");
    r.add<CreditScript>("CreditScript");
}

}   // namespace tollivex
