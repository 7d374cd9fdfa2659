#include "ui/AlertDailogScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "ui/ClickSound.h"

namespace tollivex {

namespace {

constexpr int kHeaderChild = 0;
constexpr int kContentChild = 1;
constexpr int kButtonRowChild = 2;
constexpr int kYesButton = 0;
constexpr int kNoButton = 1;
constexpr int kConfirmButton = 2;

platform::GameObject* childAt(platform::GameObject* parent, int index) {
    return parent ? parent->childAt(index) : nullptr;
}

void setText(platform::GameObject& dialog, int child, const std::string& text) {
    platform::GameObject* holder = childAt(&dialog, child);
    auto* widget = holder ? holder->getComponentInChildren<platform::Text>(true) : nullptr;
    if (!widget) {
        platform::Log::error("alert dialog \"" + dialog.name + "\": child " + std::to_string(child) +
                             " has no text widget");
        return;
    }
    widget->text = text;
}

// Presses answer the dialog once: a second button pressed in the same frame, before the dialog is swept
// away, must not run a second action.
void answer(platform::Handle<platform::GameObject> dialog, const AlertDailogScript::Action& action) {
    if (!dialog || dialog->isBeingDestroyed()) return;
    platform::World& world = dialog->world();
    playClickSound(world);
    if (action) action();
    // The action may have destroyed the dialog's canvas, and with it the dialog.
    if (dialog && !dialog->isBeingDestroyed()) world.destroy(*dialog);
}

}   // namespace

AlertDailogScript* AlertDailogScript::on(platform::World& world, std::string_view host) {
    platform::GameObject* g = world.find(host);
    return g ? g->getComponent<AlertDailogScript>() : nullptr;
}

bool AlertDailogScript::isOpen(platform::World& world) { return world.find("alertDialog(Clone)") != nullptr; }

void AlertDailogScript::declareFields(platform::Fields<AlertDailogScript>& f) {
    f.field("dialogContainer", &AlertDailogScript::dialogContainer);
}

platform::GameObject* AlertDailogScript::openDialog(const std::string& type, const std::string& headerText,
                                                    const std::string& contentText, Action yesFunctionn,
                                                    Action noFunctionn) {
    if (!dialogContainer) {
        platform::Log::error("AlertDailogScript on \"" + gameObject().path() + "\" has no dialog template");
        return nullptr;
    }
    // Made straight under this object: the dialog keeps the template's local placement.
    platform::GameObject& dialog = world().instantiate(*dialogContainer, &transform());
    setText(dialog, kHeaderChild, headerText);
    setText(dialog, kContentChild, contentText);

    yesFunction = std::move(yesFunctionn);
    noFunction = std::move(noFunctionn);

    platform::GameObject* row = childAt(&dialog, kButtonRowChild);
    platform::GameObject* yes = childAt(row, kYesButton);
    platform::GameObject* no = childAt(row, kNoButton);
    platform::GameObject* confirm = childAt(row, kConfirmButton);
    if (!yes || !no || !confirm) {
        platform::Log::error("alert dialog \"" + dialog.name +
                             "\": the button row needs Yes, No and a confirming button");
    }
    if (type == "info" || type == "dialog") {
        const bool info = type == "info";
        if (yes) yes->setActive(!info);
        if (no) no->setActive(!info);
        if (confirm) confirm->setActive(info);
    }

    // Each dialog answers with the actions it was opened with. The component's fields only remember the
    // latest ones: with two dialogs on screen (a tutorial and a resurrection offer), the older one's buttons
    // must not run the newer one's actions.
    platform::Handle<platform::GameObject> self(dialog);
    auto connect = [&](platform::GameObject* button, const Action& action) {
        auto* b = button ? button->getComponent<platform::Button>() : nullptr;
        if (!b) return;
        b->onClick.removeAllListeners();
        b->onClick.addListener(*this, [self, action] { answer(self, action); });
    };
    connect(yes, yesFunction);
    connect(confirm, yesFunction);
    connect(no, noFunction);
    return &dialog;
}

}   // namespace tollivex
