// A push button: a click (press and release on the same button) runs its listeners while it is interactable.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/PointerHandler.h"

namespace platform {

/// Listeners run in the order they were added. Listeners added while the event runs wait for the next run;
/// removing all while it runs lets the current run finish. A copied event (a button copied from a
/// template) starts with no listeners: listeners belong to the code that added them, not to the content.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    ClickEvent() = default;
    ClickEvent(const ClickEvent&) {}
    ClickEvent& operator=(const ClickEvent&) { return *this; }

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void invoke();

private:
    std::vector<Listener> listeners_;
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

} // namespace platform
