// Draws a world into the current GL context: the 3D scene through its camera, then the widget layer.
// Phase 10 of the frame. No SDL or OpenGL type appears here.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace platform {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    /// Needs the window's GL context. False with `error` when a shader does not build or no font is found.
    bool init(std::string& error);
    /// Draws everything of `world` for a picture of `size` pixels.
    void render(World& world, Vec2 size);
    /// Writes what was drawn last (before it is presented) as a PNG. False with `error` when the file cannot
    /// be written.
    bool writeScreenshot(const std::filesystem::path& file, Vec2 size, std::string& error);
    /// Waits until the GPU has finished the frame (frame time measurements).
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}   // namespace platform
