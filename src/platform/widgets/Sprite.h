// Sprites: named images from content/sprites/<name>.png. The same name gives the same sprite object, so
// sprites compare by identity (`image.sprite == activeStar`).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/ContentFolder.h"   // contentFolder(), where the assets are read from

namespace platform {

struct Sprite {
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    std::filesystem::path file;   // empty for sprites made in code
    int width = 0, height = 0;    // pixels, from the image header

    /// A sprite made in code (tests, generated content). Not in the asset cache: give it out yourself.
    static std::shared_ptr<Sprite> create(std::string name, int width = 0, int height = 0);
    /// Reads a PNG's size from its header. Nothing (with `error` set) for a missing or non-PNG file.
    static std::shared_ptr<Sprite> fromPng(std::string name, const std::filesystem::path& file, std::string& error);
};

/// A font by name, from content/fonts/<name>.ttf or .otf; the desktop renderer reads the file.
struct Font {
    static constexpr const char* kAssetKind = "font";
    std::string name;
    std::filesystem::path file;
};

/// True for asset names that stay inside their folder: no empty name, no "..", no absolute path, no backslash.
bool isSafeAssetName(const std::string& name);

}   // namespace platform
