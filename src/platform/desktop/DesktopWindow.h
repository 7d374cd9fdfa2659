// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the player's input from it.
//
// One window per process, on the main thread. No SDL or OpenGL type appears here.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/ControlFrame.h"

namespace platform {

struct WindowOptions {
    std::string title = "Tollivex World";
    int width = 1280, height = 720;   // window size in screen units (pixels on ordinary displays)
    bool fullscreen = false;          // the desktop's own resolution
    bool vsync = true;                // off for screenshots and measurements
    /// OpenGL ES 3.0 instead of OpenGL 3.3 core: what phones have. Also chosen by TOLLIVEX_GL=es.
    bool gles = false;
};

class DesktopWindow {
public:
    /// Why no window can open here ("DISPLAY is not set"), or empty when a display seems to be there.
    static std::string displayProblem();
    /// Opens the window and its GL context. Nothing, with `error` (one line), when that fails.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Collects the input since the last call into `frame` (pointers, held keys, sticks, focus, the drawable
    /// size); its dt is left alone. False once the player asked to close the window.
    bool poll(ControlFrame& frame);
    /// The size of the picture in pixels (larger than the window size on high-density displays).
    Vec2 drawableSize() const;
    /// Shows the frame drawn since the last call (waits for the display's refresh with v-sync).
    void present();
    /// Full screen at the desktop's resolution, or back to the window.
    void setFullscreen(bool fullscreen);
    /// True when v-sync is in effect.
    bool vsyncActive() const;
    /// "renderer name, GL version", for the log.
    std::string graphicsDescription() const;
    /// Seconds since the window opened, from a monotonic clock.
    double seconds() const;
    void sleepSeconds(double s) const;

private:
    struct State;
    explicit DesktopWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}   // namespace platform
