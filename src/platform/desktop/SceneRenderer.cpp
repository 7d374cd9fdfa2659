/*
 * Ties the world and widget renderers together behind one object and reads the finished picture
 * back into a PNG. The widgets are drawn second, so they lie over the scene. The GL calls act on
 * whichever context is current, and a screenshot should be given the same size as the render
 * before it.
 */
#include "platform/desktop/SceneRenderer.h"

#include <stb_image_write.h>

#include <vector>

#include "platform/desktop/Gl.h"
#include "platform/desktop/WidgetRenderer.h"
#include "platform/desktop/WorldRenderer.h"

namespace platform {

struct SceneRenderer::State {
    desktop::WorldRenderer world;
    desktop::WidgetRenderer widgets;
};

SceneRenderer::SceneRenderer() : state_(std::make_unique<State>()) {}
SceneRenderer::~SceneRenderer() = default;

// Stops at the first failure, so the widget renderer is not set up when the world renderer fails.
bool SceneRenderer::init(std::string& error) { return state_->world.init(error) && state_->widgets.init(error); }

void SceneRenderer::render(World& world, Vec2 size) {
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    state_->world.render(world, size);   // clears, then the scene through its camera
    state_->widgets.render(world, size);
}

void SceneRenderer::finish() { glFinish(); }

bool SceneRenderer::writeScreenshot(const std::filesystem::path& file, Vec2 size, std::string& error) {
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    // Rows arrive without padding, which the row size used for the flip counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; a PNG's is the top. The picture is opaque whatever alpha GL kept.
    std::vector<unsigned char> flipped(pixels.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // With h = 3, output row 0 comes from read row 2.
        std::copy_n(&pixels[static_cast<std::size_t>(h - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

}   // namespace platform
