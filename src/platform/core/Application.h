// The application around the game: focus, the platform's back key, quitting.
//
// Drivers report what the device does (the window lost focus, the player pressed Esc or a phone's back key);
// game code listens. Listeners run on the main thread, in the order they were added, at the start of the
// frame in which the driver saw the change (before any widget reports).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Application {
public:
    using FocusListener = std::function<void(bool focused)>;
    using BackListener = std::function<void()>;
    /// Identifies a listener for removal; 0 is never handed out.
    using ListenerId = std::size_t;

    /// True while the game has the player's attention (the window is focused, the app is in front).
    static bool isFocused();
    /// True when a person sees the game in a desktop window, with a keyboard and a mouse at hand; false for a
    /// run without a window (tests, automation scripts, benchmarks), which has no one to show a hint to.
    static bool hasWindow();
    /// Drivers: the game is shown in a desktop window. Set after the game is made (which resets it) and before
    /// its first scene starts.
    static void setHasWindow(bool window);
    /// Drivers: the focus changed. Listeners run only on a real change.
    static void setFocused(bool focused);
    /// Drivers: the back key (Esc on the desktop) was pressed.
    static void pressBack();

    /// A level's pause menu listens here to open itself when the player leaves the game.
    static ListenerId addFocusListener(FocusListener listener);
    static ListenerId addBackListener(BackListener listener);
    /// Removing an unknown or already removed id does nothing; safe inside a listener.
    static void removeListener(ListenerId id);
    /// The game asks for full screen (true) or a window; the desktop driver takes the request with
    /// takeFullscreenRequest and switches, the headless driver never does. A later request replaces one not
    /// yet taken.
    static void requestFullscreen(bool fullscreen);
    /// The request not yet taken, if any, and clears it.
    static std::optional<bool> takeFullscreenRequest();

    /// Forgets every listener and marks the application focused and windowless (a new game, tests).
    static void reset();
};

}   // namespace platform
