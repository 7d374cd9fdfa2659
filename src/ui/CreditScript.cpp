/*
 * Connects the one button at start to a load of the "mainpage" scene; an unassigned button is
 * skipped, so start then does nothing.
 */
#include "ui/CreditScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"

namespace tollivex {

void CreditScript::declareFields(platform::Fields<CreditScript>& f) {
    f.field("mainmenuBtn", &CreditScript::mainmenuBtn);
}

void CreditScript::start() {
    if (mainmenuBtn) mainmenuBtn->onClick.addListener(*this, [this] { gotoMainMenu(); });
}

void CreditScript::gotoMainMenu() { world().loadScene("mainpage"); }

}   // namespace tollivex
