// A push button: a click (press and release on the same button) runs its listeners while it is interactable.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/PointerHandler.h"

namespace platform {

/// Listeners run in the order they were added. Each has an owner (the component or object whose code it runs):
/// once the owner is destroyed its listener never runs again, so a listener cannot reach into a component
/// that is gone. Listeners added while the event runs wait for the next run; removing all while it runs lets
/// the current run finish. A copied event (a button copied from a template) starts with no listeners:
/// listeners belong to the code that added them, not to the content.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    ClickEvent() = default;
    ClickEvent(const ClickEvent&) {}
    ClickEvent& operator=(const ClickEvent&) { return *this; }

    /// Adds a listener that runs while `owner` lives.
    void addListener(const Object& owner, Listener listener) {
        listeners_.push_back({std::move(listener), owner.life()});
    }
    void removeAllListeners() { listeners_.clear(); }
    /// Listeners whose owners still live.
    std::size_t listenerCount() const;
    void invoke();

private:
    struct Entry {
        Listener listener;
        std::shared_ptr<detail::Life> owner;
    };
    std::vector<Entry> listeners_;
};

class Button : public Component, public PointerHandler {
public:
    /// Off: the button stays visible (and still covers what lies below) but ignores presses and clicks.
    bool interactable = true;
    ClickEvent onClick;

    static void declareFields(Fields<Button>& f);

    /// True between a press on this button and the release of that finger.
    bool isPressed() const { return pressCount_ > 0; }

    /// A click from code (automation, tests) through the same checks as a finger: the object active, this
    /// component enabled, the button interactable. Returns whether the listeners ran.
    bool simulateClick();

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void onDisable() override { pressCount_ = 0; }

private:
    int pressCount_ = 0;
};

/// A second button for the same action: a click on this object's Button clicks `target` (through its own
/// checks, so a switched-off target stays off). The pause panel's Resume presses the bar's pause button.
class ClickRelay : public Component {
public:
    Handle<Button> target;

    static void declareFields(Fields<ClickRelay>& f);
    void start() override;
};

}   // namespace platform
