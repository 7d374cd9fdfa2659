/*
 * Keeps one process-wide record of focus, window, listeners and the pending full-screen request,
 * created on first use. The setters and pressBack() change it or call the listeners through
 * notify(), while the game reads it or registers callbacks. There is no locking, so the calls
 * belong on one thread.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
struct Listeners {
    bool focused = true;
    bool window = false;
    Application::ListenerId nextId = 1;
    std::vector<std::pair<Application::ListenerId, Application::FocusListener>> focus;
    std::vector<std::pair<Application::ListenerId, Application::BackListener>> back;
    std::optional<bool> fullscreenRequest;
};

Listeners& state() {
    static Listeners s;
    return s;
}

// Listeners may add or remove listeners: run over a copy and skip the ones removed meanwhile.
template <class List, class Call>
void notify(const List& list, Call call) {
    // The copy also keeps a callback alive while it runs, even if it removes itself. A listener
    // added meanwhile is not in the copy and is first called next time.
    auto copy = list;
    for (auto& [id, fn] : copy) {
        const auto& now = list;
        bool stillThere = std::any_of(now.begin(), now.end(), [&](const auto& e) { return e.first == id; });
        if (stillThere && fn) call(fn);
    }
}
}   // namespace

bool Application::isFocused() { return state().focused; }

bool Application::hasWindow() { return state().window; }

void Application::setHasWindow(bool window) { state().window = window; }

void Application::setFocused(bool focused) {
    if (state().focused == focused) return;
    // Stored before the listeners run, so isFocused() already gives them the new value.
    state().focused = focused;
    notify(state().focus, [&](const FocusListener& fn) { fn(focused); });
}

void Application::requestFullscreen(bool fullscreen) { state().fullscreenRequest = fullscreen; }

std::optional<bool> Application::takeFullscreenRequest() {
    return std::exchange(state().fullscreenRequest, std::nullopt);
}

void Application::pressBack() {
    notify(state().back, [](const BackListener& fn) { fn(); });
}

Application::ListenerId Application::addFocusListener(FocusListener listener) {
    ListenerId id = state().nextId++;
    state().focus.emplace_back(id, std::move(listener));
    return id;
}

Application::ListenerId Application::addBackListener(BackListener listener) {
    // Both kinds draw from one counter, so an id belongs to one list only and removeListener() can
    // simply try both.
    ListenerId id = state().nextId++;
    state().back.emplace_back(id, std::move(listener));
    return id;
}

void Application::removeListener(ListenerId id) {
    auto drop = [id](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
    };
    drop(state().focus);
    drop(state().back);
}

// nextId keeps counting, so an id from before the reset cannot remove a listener added after it.
void Application::reset() {
    Listeners& s = state();
    s.focused = true;
    s.window = false;
    s.focus.clear();
    s.back.clear();
    s.fullscreenRequest.reset();
}

}   // namespace platform
