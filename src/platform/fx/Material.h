// Materials: a shader name, a main colour, an optional texture, an optional surface ("detail") texture, named
// float properties ("_cutoff" of the dissolve shader, "_Glossiness") and named colours ("_EmissionColor").
// Named assets of kind "material", read from content/materials/<name>.json:
//
//     {"shader": "Custom/Dissolve", "color": [1, 1, 1, 1], "texture": "ballSkin",
//      "detail": "grass", "floats": {"_cutoff": 0, "_Glossiness": 0.5, "_DetailScale": 0.5},
//      "colors": {"_EmissionColor": [1, 0.4, 0, 1]}}
//
// The detail texture is the surface of the finer look: it multiplies the colour, laid in world space at
// "_DetailScale" repeats a unit, or over the mesh's own picture coordinates (so it turns with the object)
// when that is 0 or absent. The plain look draws without it.
//
// Only "shader" is required. The same name gives the same shared object (compared by identity); a renderer's
// own copy comes from MeshRenderer::material().
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/FieldTypes.h"

namespace platform {

class Material {
public:
    static constexpr const char* kAssetKind = "material";

    std::string name;
    std::string shader;   // the shader the desktop renderer draws with ("Standard" when made in code)
    Color color{1, 1, 1, 1};
    std::string texture;   // a sprite or texture name; empty for none
    std::string detail;    // a texture name (content/textures); empty for none

    /// A material made in code (tests, generated content); not in the asset cache.
    static std::shared_ptr<Material> create(std::string name, std::string shader = "Standard");
    /// Reads a material document; `label` (usually the file) is named in errors together with the key.
    /// Nothing, with `error` set, for bad data.
    static std::shared_ptr<Material> fromJson(std::string name, const Json& doc, const std::string& label,
                                              std::string& error);
    /// Reads and parses a material file; nothing, with `error` naming the file, when it cannot.
    static std::shared_ptr<Material> fromFile(std::string name, const std::filesystem::path& file, std::string& error);

    /// A copy with its own properties, named "<name> (Instance)".
    std::shared_ptr<Material> instantiate() const;

    /// Sets a float property, creating it if the material has none of that name.
    void setFloat(std::string_view property, float value);
    /// A float property; 0 for a property the material does not have.
    float getFloat(std::string_view property) const;
    bool hasProperty(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    /// Named colours: set (creating it), read (`fallback` when absent), test.
    void setColor(std::string_view property, Color value);
    Color getColor(std::string_view property, Color fallback = {0, 0, 0, 0}) const;
    bool hasColor(std::string_view property) const;

    /// A stable number for a property name, the same for the whole run. Passing an id that propertyToId never
    /// gave out is a programming error (asserted).
    static int propertyToId(std::string_view property);
    void setFloat(int propertyId, float value);
    float getFloat(int propertyId) const;
    bool hasProperty(int propertyId) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}   // namespace platform
