#include "platform/widgets/Button.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/widgets/WidgetSystem.h"

#include <algorithm>

namespace platform {

void ClickEvent::invoke() {
    // Listeners of destroyed owners go first, so they neither run nor pile up on a button that outlives them.
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner || !e.owner->alive; });
    // A listener may add or remove listeners (a dialog re-wiring its buttons): run the ones present now, each
    // only while its owner lives (an earlier listener of this run may have destroyed it).
    std::vector<Entry> now = listeners_;
    for (const Entry& e : now) {
        if (e.listener && e.owner->alive) e.listener();
    }
}

std::size_t ClickEvent::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.owner && e.owner->alive; }));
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

void ClickRelay::declareFields(Fields<ClickRelay>& f) { f.field("target", &ClickRelay::target); }

void ClickRelay::start() {
    if (Button* own = gameObject().getComponent<Button>()) {
        own->onClick.addListener(*this, [this] {
            if (target) target->simulateClick();
        });
    }
}

}   // namespace platform
