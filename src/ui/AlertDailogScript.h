// The alert dialog: a modal panel made from a template on demand, answered by one of its buttons and then gone.
//
// Template layout, by child position: 0 the header text, 1 the content text, 2 the button row with
// 0 Yes, 1 No, 2 the single confirming button of an "info" dialog. Callers find the component on the object
// named "Canvas" (on the level map also "LevelsCanvas"; the main menu uses its own).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class AlertDailogScript : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    platform::Handle<platform::GameObject> dialogContainer;   // the "alertDialog" template
    /// The actions of the most recent openDialog; either may be empty.
    Action yesFunction;
    Action noFunction;

    static void declareFields(platform::Fields<AlertDailogScript>& f);
    /// The dialog component on the active object named `host` ("Canvas", or "LevelsCanvas" on the map), as the
    /// screens look it up; nullptr when there is none.
    static AlertDailogScript* on(platform::World& world, std::string_view host = "Canvas");
    /// True while a dialog made from the "alertDialog" template is on screen; most callers open no second one.
    static bool isOpen(platform::World& world);

    /// Opens a dialog under this object, named "<template>(Clone)". `type` "info" shows only the confirming
    /// button, "dialog" shows Yes and No; any other type keeps the template's buttons. Yes and the confirming
    /// button run `yesFunctionn`, No runs `noFunctionn`; each press plays the click and removes the dialog.
    /// Returns the dialog, or nullptr (logged) when no template is set.
    platform::GameObject* openDialog(const std::string& type, const std::string& headerText,
                                     const std::string& contentText, Action yesFunctionn = {}, Action noFunctionn = {});
};

}   // namespace tollivex
