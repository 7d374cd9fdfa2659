/*
 * Tracks which named keys are held and turns changes of state into edges that last one frame.
 * setKey and releaseAll update the held flag at once but only mark the edge as pending; beginFrame
 * then publishes the pending edges. Code in a frame therefore sees an edge only after beginFrame
 * has run.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {
struct KeyState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // Changes reported between frames become this frame's edges when the next frame begins, so that the
    // frame's code sees them whatever the order of reports and frames.
    bool pressPending = false;
    bool releasePending = false;
};

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, KeyState, std::less<>>& keys() {
    static std::map<std::string, KeyState, std::less<>> table;
    return table;
}

constexpr std::string_view kKnownKeys[] = {"w",     "a",          "s",      "d",      "up",        "down",
                                           "left",  "right",      "i",      "j",      "k",         "l",
                                           "space", "left shift", "escape", "return", "pad a",     "pad b",
                                           "pad x", "pad y",      "pad rb", "pad lb", "pad start", "pad back"};
}   // namespace

void Input::setKey(std::string_view name, bool down) {
    auto it = keys().find(name);
    if (it == keys().end()) it = keys().emplace(std::string(name), KeyState{}).first;
    KeyState& k = it->second;
    if (k.held == down) return;
    // Both flags can be set between two frames: a quick tap leaves held false, yet the next frame
    // reports a press and a release. Two quick taps merge into one of each.
    k.held = down;
    (down ? k.pressPending : k.releasePending) = true;
}

bool Input::getKey(std::string_view name) {
    auto it = keys().find(name);
    return it != keys().end() && it->second.held;
}

bool Input::getKeyDown(std::string_view name) {
    auto it = keys().find(name);
    return it != keys().end() && it->second.pressedThisFrame;
}

bool Input::getKeyUp(std::string_view name) {
    auto it = keys().find(name);
    return it != keys().end() && it->second.releasedThisFrame;
}

void Input::releaseAll() {
    for (auto& [name, k] : keys()) {
        if (k.held) k.releasePending = true;
        k.held = false;
    }
}

void Input::beginFrame() {
    for (auto& [name, k] : keys()) {
        // Overwriting ends the previous frame's edges; clearing the pending flags keeps an edge
        // from being reported twice.
        k.pressedThisFrame = k.pressPending;
        k.releasedThisFrame = k.releasePending;
        k.pressPending = k.releasePending = false;
    }
}

bool Input::isKnownKey(std::string_view name) {
    return std::find(std::begin(kKnownKeys), std::end(kKnownKeys), name) != std::end(kKnownKeys);
}

}   // namespace platform
