#include "platform/widgets/Button.h"

#include "platform/widgets/WidgetSystem.h"

namespace platform {

void ClickEvent::invoke() {
    // A listener may add or remove listeners (a dialog re-wiring its buttons): run the ones present now.
    std::vector<Listener> now = listeners_;
    for (auto& l : now) {
        if (l) l();
    }
}

void Button::declareFields(Fields<Button>& f) { f.field("interactable", &Button::interactable); }

bool Button::simulateClick() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerDown(const PointerEvent&) {
    if (interactable) ++pressCount_;
}

void Button::onPointerUp(const PointerEvent&) {
    if (pressCount_ > 0) --pressCount_;
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable) onClick.invoke();
}

} // namespace platform
