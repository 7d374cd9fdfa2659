/*
 * Composites colours into a float canvas and encodes the finished canvas as a PNG held in memory,
 * written to disk in one go. The encoder works from the inside out: pixels become rows of bytes,
 * the rows become a zlib stream, and the stream becomes the middle one of three chunks. Each layer
 * must be complete before the next wraps it, because lengths and checksums are taken over finished
 * bytes.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace sprites {

void Canvas::blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = at(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // Colours are stored straight, so the weighted sum is divided by the new alpha. White at 0.5
    // over an empty pixel stays r = 1 with a = 0.5; without the division it would turn grey and
    // leave dark fringes on soft edges.
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

namespace {

std::uint32_t crc32(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// The length field counts the data alone, while the CRC covers the four type letters and the data,
// hence the joined body.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

} // namespace

bool writePng(const Canvas& c, const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> raw;
    raw.reserve(std::size_t(c.height()) * (1 + 4 * std::size_t(c.width())));
    for (int y = 0; y < c.height(); ++y) {
        raw.push_back(0);   // filter: none
        for (int x = 0; x < c.width(); ++x) {
            const Rgba& p = c.at(x, y);
            for (float v : {p.r, p.g, p.b, p.a})
                raw.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
        }
    }
    // zlib stream of stored blocks, with its Adler-32.
    std::vector<unsigned char> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (unsigned char v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes because its length has 16 bits. A 400 x 260 canvas
    // gives 260 * 1601 = 416260 bytes, so seven blocks. The test for at == 0 still emits one final
    // block when there are no bytes.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n & 0xFF));
        z.push_back(static_cast<unsigned char>(n >> 8));
        // The length is repeated as its one's complement, low byte first, as the format demands.
        z.push_back(static_cast<unsigned char>(~n & 0xFF));
        z.push_back(static_cast<unsigned char>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);

    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(c.width()));
    put32(ihdr, static_cast<std::uint32_t>(c.height()));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace sprites
