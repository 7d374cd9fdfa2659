/*
 * Packs one font's glyphs into a square texture and later answers advance and quad queries from
 * the packing records kept beside it. The records lie in packed_ in the order of the code point
 * ranges, and glyph() walks those same ranges to find one, so both must keep the same order.
 * bake() and the destructor call OpenGL, so the context must be current for both. decodeUtf8 turns
 * text into the code points that the queries take.
 */
#include "platform/desktop/FontAtlas.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace platform::desktop {

// Adds no members to stbtt_packedchar, because glyph() reads the bytes in packed_ back as an array
// of this type.
struct FontAtlas::Glyph : stbtt_packedchar {};

namespace {
// First code point and count: 32 to 126 and 160 to 383, 319 records in all.
constexpr std::pair<std::uint32_t, std::uint32_t> kRanges[] = {{32, 95}, {160, 224}};
constexpr std::uint32_t kFallback = '?';
}   // namespace

std::unique_ptr<FontAtlas> FontAtlas::bake(const std::filesystem::path& file, int pixelHeight, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // A file that can't be opened reads as zero bytes, so the empty test must come before
    // stb_truetype looks at the data.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas);
    atlas->pixelHeight_ = pixelHeight;
    std::size_t glyphCount = 0;
    for (auto r : kRanges) glyphCount += r.second;
    std::vector<stbtt_packedchar> chars(glyphCount);
    std::vector<unsigned char> alpha;
    // Try the smallest square that holds every glyph.
    for (int size = 256; size <= 4096; size *= 2) {
        alpha.assign(static_cast<std::size_t>(size) * size, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, alpha.data(), size, size, 0, 1, nullptr)) break;
        // Small text gets twice the horizontal resolution, which also doubles the room its glyphs
        // take in the atlas.
        stbtt_PackSetOversampling(&pc, pixelHeight < 40 ? 2 : 1, 1);
        bool fits = true;
        std::size_t at = 0;
        for (auto r : kRanges) {
            // After one range fails the rest are skipped, and the next larger size packs all of
            // them again, overwriting chars.
            fits = fits && stbtt_PackFontRange(&pc, ttf.data(), 0, static_cast<float>(pixelHeight),
                                               static_cast<int>(r.first), static_cast<int>(r.second), &chars[at]);
            at += r.second;
        }
        stbtt_PackEnd(&pc);
        if (fits) {
            atlas->atlasSize_ = size;
            break;
        }
    }
    if (atlas->atlasSize_ == 0) {
        error = "the font " + file.string() + " does not fit an atlas at " + std::to_string(pixelHeight) + " px";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    atlas->ascent_ = ascent * scale;
    // descent is negative below the baseline, so subtracting it adds height. With ascent 800,
    // descent -200, gap 90 and 20 px, scale is 0.02 and a line is 21.8 px.
    atlas->lineHeight_ = (ascent - descent + gap) * scale;
    atlas->ranges_.assign(std::begin(kRanges), std::end(kRanges));
    atlas->packed_.resize(chars.size() * sizeof(stbtt_packedchar));
    std::memcpy(atlas->packed_.data(), chars.data(), atlas->packed_.size());

    // White glyphs whose alpha is the coverage: the widget shader tints them like any sprite.
    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    glGenTextures(1, &atlas->texture_);
    glBindTexture(GL_TEXTURE_2D, atlas->texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas->atlasSize_, atlas->atlasSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// The index is the counts of the earlier ranges plus the offset in the matching one: 233 gives 95
// + (233 - 160) = 168. Other code points retry once as '?', and the test for kFallback ends the
// recursion if that is missing too.
const FontAtlas::Glyph* FontAtlas::glyph(std::uint32_t cp) const {
    const auto* chars = reinterpret_cast<const Glyph*>(packed_.data());
    std::size_t at = 0;
    for (auto [first, count] : ranges_) {
        if (cp >= first && cp < first + count) return &chars[at + (cp - first)];
        at += count;
    }
    return cp == kFallback ? nullptr : glyph(kFallback);
}

float FontAtlas::advance(std::uint32_t cp) const {
    const Glyph* g = glyph(cp);
    return g ? g->xadvance : 0.0f;
}

bool FontAtlas::quad(std::uint32_t cp, GlyphQuad& out) const {
    const Glyph* g = glyph(cp);
    // A glyph of zero width has nothing to draw; its advance still counts.
    if (!g || g->x1 == g->x0) return false;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(g, atlasSize_, atlasSize_, 0, &x, &y, &q, 0);
    out = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1};
    return true;
}

std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 233.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so a valid character right after a cut sequence survives:
            // E2 82 41 gives U+FFFD twice, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}   // namespace platform::desktop
