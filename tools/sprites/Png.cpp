/*
 * Blends float colours into a canvas and turns the finished canvas into a PNG, built wholly in
 * memory and then written in one go. writePng rounds the pixels to bytes, filters them row by row,
 * deflates the filtered rows with zlib and wraps the result in chunks. chunk adds the length and
 * checksum around each part, with put32 fixing the byte order. The CRC table is the only state
 * kept between calls, and it is built on first use.
 */
#include "Png.h"

#include <zlib.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace sprites {

// Source-over for straight colours: the weighted colours are divided by the new alpha, so what is
// stored stays unpremultiplied. White at cover 0.5 over opaque black gives a = 0.5, outA = 1 and a
// grey of 0.5. Points off the canvas are ignored.
void Canvas::blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = at(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

namespace {

// Inverts the value on entry and on return, so an earlier result can be passed as `crc` to carry
// on over further bytes.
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

// Most significant byte first, as PNG stores its integers: 256 is appended as 0, 0, 1, 0.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// The checksum covers the type and the data but not the length, so those two are joined in `body`
// first. `type` must have at least four characters.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

}   // namespace

bool writePng(const Canvas& c, const std::filesystem::path& file, std::string& error) {
    // Each row goes through the PNG filter that leaves it the smallest bytes (the usual heuristic: the least
    // sum of magnitudes), then the whole image through zlib at its best: same pixels, a fraction of the size.
    const std::size_t stride = 4 * std::size_t(c.width());
    std::vector<unsigned char> pixels;
    pixels.reserve(std::size_t(c.height()) * stride);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgba& p = c.at(x, y);
            for (float v : {p.r, p.g, p.b, p.a})
                pixels.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
        }
    }
    std::vector<unsigned char> raw;
    raw.reserve(std::size_t(c.height()) * (1 + stride));
    std::vector<unsigned char> candidate(stride), best(stride);
    for (int y = 0; y < c.height(); ++y) {
        const unsigned char* row = pixels.data() + std::size_t(y) * stride;
        const unsigned char* up = y > 0 ? row - stride : nullptr;
        // -1 means no filter has been tried yet, so filter 0 is taken at first; on a tie the lower
        // filter number stays.
        long bestCost = -1;
        unsigned char bestFilter = 0;
        for (unsigned char filter = 0; filter < 5; ++filter) {
            long cost = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // The same channel of the pixel to the left, above, and above left; neighbours
                // outside the image count as 0.
                const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, cc = i >= 4 && up ? up[i - 4] : 0;
                int predicted = 0;
                switch (filter) {
                    case 1:
                        predicted = a;
                        break;
                    case 2:
                        predicted = b;
                        break;
                    case 3:
                        predicted = (a + b) / 2;
                        break;
                    case 4: {
                        // Takes the neighbour nearest to a + b - cc, ties going to a, then b. With
                        // a = 10, b = 20, cc = 10, p is 20 and b wins.
                        const int p = a + b - cc, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - cc);
                        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : cc;
                        break;
                    }
                    default:
                        break;
                }
                // The difference wraps modulo 256 and is costed as a signed byte, so 255 counts as
                // 1.
                candidate[i] = static_cast<unsigned char>(row[i] - predicted);
                cost += std::abs(static_cast<int>(static_cast<signed char>(candidate[i])));
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                // The swap saves a copy; the next filter overwrites the whole of `candidate`.
                best.swap(candidate);
            }
        }
        raw.push_back(bestFilter);
        raw.insert(raw.end(), best.begin(), best.end());
    }
    // Goes in as the room available, the worst case, and comes back from compress2 as the bytes
    // used.
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> z(packed);
    if (compress2(z.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        error = "cannot compress " + file.string();
        return false;
    }
    z.resize(packed);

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
    // A file that could not be opened has already put the stream in a failed state, so opening
    // needs no test of its own.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}   // namespace sprites
