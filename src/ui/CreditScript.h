// The credits screen ("credits"): one button back to the main menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"

namespace tollivex {

class CreditScript : public platform::Component {
public:
    platform::Handle<platform::Button> mainmenuBtn;

    static void declareFields(platform::Fields<CreditScript>& f);
    void gotoMainMenu();
    void start() override;
};

}   // namespace tollivex
