// Draws the widget layer: every canvas, its images (sprites, tints, linear and radial fills) and texts.
// Internal to the desktop driver.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/desktop/Gl.h"
#include "platform/widgets/Layout.h"

namespace platform {

class Image;
class Text;
struct Font;
struct Sprite;

namespace desktop {

class FontAtlas;

/// One vertex of the 2D layer: screen pixels (top-left origin), texture coordinates, colour.
struct Vertex2D {
    float x, y, u, v, r, g, b, a;
};

class WidgetRenderer {
public:
    WidgetRenderer();
    ~WidgetRenderer();
    /// Needs a current GL context. False with `error` when a shader or the default font cannot be made.
    bool init(std::string& error);
    /// Draws all canvases of `world` over what is on screen, for a screen of `screen` pixels.
    void render(World& world, Vec2 screen);

private:
    void drawTree(const GameObject& g, const layout::Frame& frame, Vec2 screen, float ppu);
    void drawImage(const Image& image, const Rect& rect);
    void drawText(const Text& text, const Rect& rect, float pixelSize, float unitPixels);
    GLuint textureFor(const std::shared_ptr<Sprite>& sprite);
    FontAtlas* atlasFor(const std::shared_ptr<Font>& font, float pixelSize);
    void use(GLuint texture);
    void flush();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    GLint screenUniform_ = -1;
    GLuint boundTexture_ = 0;
    Vec2 screen_;
    std::vector<Vertex2D> batch_;
    std::map<const Sprite*, std::pair<std::weak_ptr<Sprite>, GLuint>> textures_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> atlases_;
    std::string defaultFontFile_;
};

}   // namespace desktop
}   // namespace platform
