// A minimal PNG writer for the sprite painter: 8-bit RGBA, filtered rows deflated by zlib.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sprites {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

/// An image of straight (not premultiplied) colours, row 0 at the top.
class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[std::size_t(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }
    /// Blends `c` over the pixel with coverage `cover` (0..1).
    void blend(int x, int y, Rgba c, float cover);

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

/// Writes the canvas as a PNG; false with `error` set when the file cannot be written.
bool writePng(const Canvas& canvas, const std::filesystem::path& file, std::string& error);

}   // namespace sprites
