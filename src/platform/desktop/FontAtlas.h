// Glyphs of one TrueType font baked at one pixel size into a texture (stb_truetype), and text layout with
// them. Internal to the desktop driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Gl.h"

namespace platform::desktop {

struct GlyphQuad {
    float x0, y0, x1, y1;   // pixels relative to the pen on the baseline, y down
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    /// Bakes Basic Latin, Latin-1 and Latin Extended-A at `pixelHeight`. Nothing, with `error`, when the
    /// file is not a font or does not fit.
    static std::unique_ptr<FontAtlas> bake(const std::filesystem::path& file, int pixelHeight, std::string& error);
    ~FontAtlas();

    GLuint texture() const { return texture_; }
    int pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    /// The pen advance of a code point; characters the font lacks draw as '?'.
    float advance(std::uint32_t codePoint) const;
    /// The quad of a code point for a pen at the origin; false for spaces and the like.
    bool quad(std::uint32_t codePoint, GlyphQuad& out) const;

private:
    struct Glyph;
    const Glyph* glyph(std::uint32_t codePoint) const;

    GLuint texture_ = 0;
    int pixelHeight_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
    int atlasSize_ = 0;
    std::vector<unsigned char> packed_;                             // stbtt_packedchar records
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges_;   // first code point, count
};

/// Splits UTF-8 into code points; bad bytes read as U+FFFD.
std::vector<std::uint32_t> decodeUtf8(const std::string& text);

}   // namespace platform::desktop
