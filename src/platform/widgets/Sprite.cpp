/*
 * Checks asset names and builds Sprite objects, either from given values or from a PNG header.
 * fromPng reads just enough to learn the size, goes through create for the common fields and then
 * adds the file path; the pixels are not decoded here.
 */
#include "platform/widgets/Sprite.h"

#include <array>
#include <cstdlib>
#include <fstream>

namespace platform {

// Compares whole path parts, so "a..b" passes while "a/../b" fails. Forward slashes between parts
// are allowed.
bool isSafeAssetName(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::shared_ptr<Sprite> Sprite::create(std::string name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromPng(std::string name, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open sprite file " + file.string();
        return nullptr;
    }
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4): all we need is in the first 24 bytes.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The byte count is tested first: a shorter file leaves zeros in the rest of head.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        error = "sprite file " + file.string() + " is not a PNG image";
        return nullptr;
    }
    // Big-endian: bytes 0, 0, 1, 0 give 256. Widening before the shift keeps a high top byte out
    // of int's sign bit.
    auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    // 65536 is still accepted; the limit also keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) {
        error = "sprite file " + file.string() + " has an impossible size";
        return nullptr;
    }
    auto s = create(std::move(name), static_cast<int>(w), static_cast<int>(h));
    s->file = file;
    return s;
}

}   // namespace platform
