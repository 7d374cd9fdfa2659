// Index: shaders and radial fill geometry · traversal (canvas order) · images · text (wrapping, alignment) · batch
#include "platform/desktop/WidgetRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace platform::desktop {

namespace {

// Takes positions in pixels from the top left with y down. On an 800 x 600 screen (0, 0) becomes
// (-1, 1) and (800, 600) becomes (1, -1). The three locations must match the attribute pointers
// set in init().
const char* const kVertex = R"(
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so a white texture gives the plain tint. The limit
// lies just above 1/255, so the faintest 8-bit alpha is dropped along with zero.
const char* const kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
// Clear texels are dropped: the software renderer then skips blending them (most of a round sprite's square).
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// Font pixel sizes that get an atlas; a text is drawn from the nearest one at or above its size, scaled.
constexpr int kAtlasSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

// The system copy of the default font; content/fonts/default.ttf wins when it exists.
const char* const kSystemFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

/// Where a radial fill turns about and which way it starts, in degrees with y up (0 = right, 90 = up).
struct RadialSweep {
    Vec2 pivot;   // in the rectangle, 0..1 each way, y up
    float startDeg;
    // The angle covered at a full fill; radialOutline() scales it by the amount.
    float totalDeg;
};

RadialSweep sweepFor(FillMethod method, int origin, bool clockwise) {
    // Wraps any origin into 0..3, negative ones too, so it can index the tables: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Radial90: {
            // Corners: bottom-left, top-left, top-right, bottom-right; the sweep starts on one edge of the corner.
            static constexpr Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float inward[] = {45, -45, 225, 135};
            // inward points from the corner to the middle of the square, and half the sweep is
            // taken back from it. At the bottom left, a clockwise fill starts at 45 + 45 = 90, up
            // the left edge, and ends at 0, along the bottom.
            return {corners[origin], inward[origin] - turn * 45, 90};
        }
        case FillMethod::Radial180: {
            // Edge middles: bottom, left, top, right.
            static constexpr Vec2 middles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float inward[] = {90, 0, 270, 180};
            // The same with half of 180: from the bottom middle a clockwise fill starts at 180,
            // pointing left, and passes over the top to the right.
            return {middles[origin], inward[origin] - turn * 90, 180};
        }
        default: {
            // From the bottom, right, top or left of the centre.
            static constexpr float starts[] = {-90, 0, 90, 180};
            return {{0.5f, 0.5f}, starts[origin], 360};
        }
    }
}

/// Where a ray from `p` (inside or on the unit square) at `deg` leaves the square.
Vec2 exitPoint(Vec2 p, float deg) {
    float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
    // The nearest side the ray runs towards decides. Directions within 1e-6 of an axis skip the
    // sides parallel to them, since the cosine of 90 degrees is not exactly zero in floats and
    // would otherwise be divided by.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    // The clamp takes off rounding errors, so no point of the outline falls outside the rectangle.
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

/// The outline of a radial fill in unit-square coordinates (y up): the pivot, then the boundary points
/// from the start to the end of the sweep, corners included, so the fan of triangles is exact.
std::vector<Vec2> radialOutline(const RadialSweep& s, bool clockwise, float amount) {
    float turn = clockwise ? -1.0f : 1.0f;
    float sweep = s.totalDeg * amount;
    // Angles are held as degrees travelled from the start, not as directions, so sorting them
    // gives the order of the sweep whichever way it turns.
    std::vector<float> progress{0.0f, sweep};
    static constexpr Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : corners) {
        Vec2 d = c - s.pivot;
        // A pivot in a corner has no direction to that corner, and the fan already begins there.
        if (d.magnitude() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        // The difference times turn stays within 540 either way, so adding 720 keeps fmod's input
        // positive and the result in 0..360. A clockwise fill from the top (start 90) by a quarter
        // sweeps 90 degrees. The top right corner at 45 lies 45 along and is added, while the
        // bottom right at -45 lies 135 along and is not. The outline is the centre, (0.5, 1), (1,
        // 1) and (1, 0.5).
        float along = std::fmod((a - s.startDeg) * turn + 720.0f, 360.0f);
        if (along > 0 && along < sweep) progress.push_back(along);
    }
    std::sort(progress.begin(), progress.end());
    std::vector<Vec2> out{s.pivot};
    for (float p : progress) out.push_back(exitPoint(s.pivot, s.startDeg + turn * p));
    return out;
}

}   // namespace

WidgetRenderer::WidgetRenderer() = default;

// Needs the GL context that init() ran in to be current still. The checks for zero cover an init()
// that stopped early. white_ is never entered in textures_, so it is deleted just once.
WidgetRenderer::~WidgetRenderer() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.second);
    atlases_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool WidgetRenderer::init(std::string& error) {
    program_ = gl::buildProgram("widget", kVertex, kFragment, error);
    if (!program_) return false;
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The attribute pointers remember the buffer bound at this moment, so vbo_ has to be bound
    // before them. Offsets 0, 8 and 16 stand for two floats of position, two of texture
    // coordinates and four of colour; a change to Vertex2D has to be repeated here.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(16));
    glBindVertexArray(0);

    // One white texel lets images without a sprite go through the same shader and batch as the
    // others.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto own = contentFolder() / "fonts" / "default.ttf";
    if (std::filesystem::is_regular_file(own)) defaultFontFile_ = own.string();
    for (const char* f : kSystemFonts) {
        // The first file found is kept, since later ones are tried only while the name is empty.
        if (defaultFontFile_.empty() && std::filesystem::is_regular_file(f)) defaultFontFile_ = f;
    }
    if (defaultFontFile_.empty()) {
        error = "no default font: put one at " + own.string() + " or install fonts-dejavu-core";
        return false;
    }
    return true;
}

// ============================================================================================ traversal =====

void WidgetRenderer::render(World& world, Vec2 screen) {
    screen_ = screen;
    // The same order as the widget system's hit test: canvases by sort order, then hierarchy order.
    const std::vector<const Canvas*> roots = Canvas::drawOrder(world);
    if (roots.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is blended by the source's alpha, while alpha itself adds up as coverage: 0.5 drawn
    // over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, screen.x, screen.y);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Other drawing may have bound another texture since the last frame. Zero matches no real
    // texture, so the first use() binds its own.
    boundTexture_ = 0;
    for (const Canvas* root : roots) {
        float ppu = 1;
        layout::Frame f = layout::canvasFrame(root->gameObject(), screen, ppu);
        drawTree(root->gameObject(), f, screen, ppu);
    }
    // use() sends a batch only when the texture changes, so the last one is still waiting here. It
    // has to go out before the vertex array is unbound and blending is switched off.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void WidgetRenderer::drawTree(const GameObject& g, const layout::Frame& frame, Vec2 screen, float ppu) {
    // An inactive object hides its whole subtree, whereas a disabled component further down hides
    // only itself. Each object is drawn before its children and siblings go in index order, so
    // later ones cover earlier ones.
    if (!g.activeInHierarchy()) return;
    Rect rect = layout::toScreen(frame, screen, ppu);
    for (const auto& c : g.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) drawImage(*image, rect);
        if (auto* text = dynamic_cast<const Text*>(c.get())) {
            // Screen pixels per unit of font size at this depth of the tree. The absolute value
            // keeps the size positive under a mirrored scale.
            float unit = ppu * std::fabs(frame.scale.y);
            drawText(*text, rect, static_cast<float>(text->fontSize) * unit, unit);
        }
    }
    for (int i = 0; i < g.transform().childCount(); ++i) {
        const GameObject& child = g.transform().child(i).gameObject();
        drawTree(child, layout::childFrame(frame, child), screen, ppu);
    }
}

// =============================================================================================== images =====

void WidgetRenderer::drawImage(const Image& image, const Rect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    Color c = image.color;
    if (c.a <= 0) return;
    // Has to come before any vertex is added: use() sends what is pending with the old texture,
    // and the new vertices must not be among it.
    use(image.sprite ? textureFor(image.sprite) : white_);
    // Unit-square points (y up) to vertices: the texture's first row is the image's top.
    auto vertex = [&](Vec2 p) {
        // Texture coordinates follow the position, so a partial fill crops the picture instead of
        // squeezing it: a horizontal fill of 0.25 from the left shows the left quarter of the
        // sprite at its normal scale.
        return Vertex2D{rect.x + p.x * rect.width, rect.y + (1 - p.y) * rect.height, p.x, 1 - p.y, c.r, c.g, c.b, c.a};
    };
    auto quad = [&](Vec2 a, Vec2 b) {   // a bottom-left, b top-right
        Vertex2D v0 = vertex(a), v1 = vertex({b.x, a.y}), v2 = vertex(b), v3 = vertex({a.x, b.y});
        batch_.insert(batch_.end(), {v0, v1, v2, v0, v2, v3});
    };
    // Every type other than Filled is stretched over the whole rectangle.
    if (image.type != ImageType::Filled) {
        quad({0, 0}, {1, 1});
        return;
    }
    float amount = image.fillAmount();
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (image.fillOrigin == 1) quad({1 - amount, 0}, {1, 1});
            else quad({0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1) quad({0, 1 - amount}, {1, 1});
            else quad({0, 0}, {1, amount});
            return;
        default:
            break;
    }
    // A full radial fill is the whole rectangle, so two triangles do and the angles need not be
    // worked out.
    if (amount >= 1) {
        quad({0, 0}, {1, 1});
        return;
    }
    RadialSweep sweep = sweepFor(image.fillMethod, image.fillOrigin, image.fillClockwise);
    std::vector<Vec2> outline = radialOutline(sweep, image.fillClockwise, amount);
    // A fan round the pivot: each pair of neighbouring boundary points makes one triangle, so an
    // outline of four points gives two.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        batch_.insert(batch_.end(), {vertex(outline[0]), vertex(outline[i]), vertex(outline[i + 1])});
    }
}

GLuint WidgetRenderer::textureFor(const std::shared_ptr<Sprite>& sprite) {
    auto it = textures_.find(sprite.get());
    // The cache is keyed by address but holds the sprite weakly, so it does not keep sprites
    // alive. An expired entry means that its sprite is gone, even when the address matches.
    if (it != textures_.end() && !it->second.first.expired()) return it->second.second;
    if (it != textures_.end()) {   // the same address now holds another sprite
        glDeleteTextures(1, &it->second.second);
        textures_.erase(it);
    }
    GLuint tex = white_;   // sprites made in code (no file) draw as plain tinted rectangles
    if (!sprite->file.empty()) {
        int w = 0, h = 0, channels = 0;
        // The 4 asks for RGBA whatever the file holds, which is what the upload below expects;
        // channels only reports the file's own count.
        unsigned char* pixels = stbi_load(sprite->file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::error("cannot decode sprite " + sprite->name + " (" + sprite->file.string() +
                       "): " + stbi_failure_reason());
        } else {
            flush();   // pending quads belong to the texture bound now
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            // The minifying filter chosen next reads mipmaps, and without them the texture would
            // be incomplete and could not be sampled.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Without clamping, linear filtering at a sprite's edge would mix in texels from the
            // opposite side.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            stbi_image_free(pixels);
            // The new texture is already bound, so the use() that follows in drawImage() has
            // nothing to do.
            boundTexture_ = tex;
        }
    }
    // white_ is shared and stays out of the cache, where an expired entry or the destructor would
    // delete it.
    if (tex != white_) textures_[sprite.get()] = {sprite, tex};
    return tex;
}

// ================================================================================================= text =====

FontAtlas* WidgetRenderer::atlasFor(const std::shared_ptr<Font>& font, float pixelSize) {
    // Starts from the largest size, which also serves anything above 128 and is then magnified. A
    // text of 18 pixels takes the 20 atlas and is drawn at a smaller scale, since shrinking keeps
    // letters sharper than enlarging.
    int bucket = kAtlasSizes[std::size(kAtlasSizes) - 1];
    for (int s : kAtlasSizes) {
        if (s >= pixelSize) {
            bucket = s;
            break;
        }
    }
    std::string file = font && !font->file.empty() ? font->file.string() : defaultFontFile_;
    auto key = std::make_pair(file, bucket);
    auto it = atlases_.find(key);
    if (it != atlases_.end()) return it->second.get();
    std::string error;
    flush();   // baking binds the new atlas; pending quads belong to the texture bound now
    auto atlas = FontAtlas::bake(file, bucket, error);
    if (!atlas && file != defaultFontFile_) {
        Log::error(error + "; using the default font");
        // Runs at most once more: without a font the file is the default one, and the test above
        // then fails.
        return atlasFor(nullptr, pixelSize);
    }
    if (!atlas) Log::error(error);
    // Zero makes the next use() bind again, since baking has changed the binding behind
    // boundTexture_.
    boundTexture_ = 0;
    // A default font that could not be baked is stored as null, so later calls return null at once
    // without trying or logging again.
    return (atlases_[key] = std::move(atlas)).get();
}

void WidgetRenderer::drawText(const Text& text, const Rect& rect, float pixelSize, float unitPixels) {
    // Sizes below one pixel are not drawn. The rest goes in three steps: find a scale at which the
    // wrapped lines fit, place the block by its alignment, then add the quads of the ring and the
    // letters.
    if (text.text.empty() || pixelSize < 1 || text.color.a <= 0) return;
    FontAtlas* atlas = atlasFor(text.font, pixelSize);
    if (!atlas) return;
    const std::vector<std::uint32_t> codepoints = decodeUtf8(text.text);

    // Lines: "\n" breaks; words that would cross the right edge move to the next line.
    std::vector<std::vector<std::uint32_t>> lines;
    std::vector<float> widths;
    float widest = 0;
    // Lays the whole text out at scale k, starting over from one empty line, because a smaller
    // scale can also change where the lines break. Advances come in atlas pixels and k turns them
    // into screen pixels.
    auto layOut = [&](float k) {
        lines.assign(1, {});
        widths.assign(1, 0.0f);
        widest = 0;
        std::vector<std::uint32_t> word;
        float wordWidth = 0;
        auto placeWord = [&] {
            if (word.empty()) return;
            // With 100 pixels of width, a line of 70 and a word of 40 make 110, so the word moves
            // down. On an empty line it stays even when too wide, since a new line would give it
            // no more room; the shrinking below deals with that case.
            if (!lines.back().empty() && widths.back() + wordWidth > rect.width) {
                // Drop the space that ended the line before.
                while (!lines.back().empty() && lines.back().back() == ' ') {
                    widths.back() -= atlas->advance(' ') * k;
                    lines.back().pop_back();
                }
                lines.emplace_back();
                widths.push_back(0);
            }
            lines.back().insert(lines.back().end(), word.begin(), word.end());
            widths.back() += wordWidth;
            word.clear();
            wordWidth = 0;
        };
        for (std::uint32_t cp : codepoints) {
            if (cp == '\n') {
                placeWord();
                lines.emplace_back();
                widths.push_back(0);
            } else if (cp == ' ') {
                // The word before the space is placed first, then the space is added without a
                // width check. A line can thus end in spaces past the edge, which placeWord()
                // removes if it breaks there.
                placeWord();
                lines.back().push_back(' ');
                widths.back() += atlas->advance(' ') * k;
            } else if (cp != '\r') {
                word.push_back(cp);
                wordWidth += atlas->advance(cp) * k;
            }
        }
        // The last word has no space or line break behind it to place it.
        placeWord();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float w = widths[i];
            // Spaces at the end of a line are invisible and must not make the text shrink.
            for (auto it = lines[i].rbegin(); it != lines[i].rend() && *it == ' '; ++it) w -= atlas->advance(' ') * k;
            widest = std::max(widest, w);
        }
    };
    // A text that does not fit its rectangle (a word wider than it, more lines than it is high) is drawn
    // smaller until it fits, down to half its size: a caption never runs out of its button.
    float k = pixelSize / static_cast<float>(atlas->pixelHeight());
    constexpr float kSlack = 2;   // pixels: rounding, and the letters' own side bearings
    for (int shrink = 0;; ++shrink) {
        layOut(k);
        float height = atlas->lineHeight() * k * static_cast<float>(lines.size());
        bool fits = widest <= rect.width + kSlack && height <= rect.height + kSlack;
        // Tested before k changes, so lines and widths belong to the scale that is drawn. After
        // seven reductions the scale is 0.9^7, about 0.48 of the first, so 40 pixels end near 19;
        // the text is then drawn even if it still does not fit.
        if (fits || shrink == 7) break;
        k *= 0.9f;
    }

    int anchor = static_cast<int>(text.alignment);
    // The alignments count row by row: 5 gives column 2 and row 1, the middle right.
    int column = anchor % 3, row = anchor / 3;   // 0 left/upper, 1 centre/middle, 2 right/lower
    float lineHeight = atlas->lineHeight() * k;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = rect.y + (row == 0 ? 0 : row == 1 ? (rect.height - blockHeight) * 0.5f : rect.height - blockHeight);
    // Bound after the atlas is found, because finding it may bake and change the binding, and
    // before emit() adds the first quad.
    use(atlas->texture());
    auto emit = [&](Color c, float dx, float dy) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float x = rect.x + dx +
                      (column == 0   ? 0
                       : column == 1 ? (rect.width - widths[i]) * 0.5f
                                     : rect.width - widths[i]);
            // The baseline is rounded to a whole pixel, so the letters of a line sit at the same
            // height and do not blur. dy arrives already rounded and is added afterwards, so the
            // ring keeps its exact offset from the letters.
            float baseline = std::round(top + lineHeight * static_cast<float>(i) + atlas->ascent() * k) + dy;
            for (std::uint32_t cp : lines[i]) {
                GlyphQuad q;
                if (atlas->quad(cp, q)) {
                    Vertex2D v0{x + q.x0 * k, baseline + q.y0 * k, q.u0, q.v0, c.r, c.g, c.b, c.a};
                    Vertex2D v1{x + q.x1 * k, baseline + q.y0 * k, q.u1, q.v0, c.r, c.g, c.b, c.a};
                    Vertex2D v2{x + q.x1 * k, baseline + q.y1 * k, q.u1, q.v1, c.r, c.g, c.b, c.a};
                    Vertex2D v3{x + q.x0 * k, baseline + q.y1 * k, q.u0, q.v1, c.r, c.g, c.b, c.a};
                    batch_.insert(batch_.end(), {v0, v1, v2, v0, v2, v3});
                }
                // The pen moves on even when a codepoint has no quad to draw.
                x += atlas->advance(cp) * k;
            }
        }
    };
    // The ring: the letters in the ring's colour, moved round eight ways, under the letters themselves.
    float ring = std::max(text.outline * unitPixels, text.outline > 0 ? 1.0f : 0.0f);
    if (ring > 0) {
        Color oc = outlineColorFor(text.color);
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians. With a ring of 2 the offsets are (2, 0), (1, 1), (0,
            // 2) and so on, the diagonal 1.41 being rounded to 1.
            float angle = static_cast<float>(i) * 0.785398f;
            emit(oc, std::round(std::cos(angle) * ring), std::round(std::sin(angle) * ring));
        }
    }
    emit(text.color, 0, 0);
}

// ================================================================================================ batch =====

void WidgetRenderer::use(GLuint texture) {
    // A batch has one texture, so a change sends the pending vertices first. Widgets in a row that
    // share a texture stay in one draw call.
    if (texture == boundTexture_) return;
    flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void WidgetRenderer::flush() {
    if (batch_.empty()) return;
    // Draws with whatever texture, program and vertex array are bound, so it relies on render()
    // having set them up. The buffer gets new storage each time, so the driver need not wait for
    // an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex2D)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

}   // namespace platform::desktop
