/*
 * Builds materials from code or JSON and stores their named floats and colours in maps. Loading
 * goes from fromFile to fromJson, which returns either a complete material or null with `error`
 * set. Integer property ids come from one table shared by all materials; the id overloads turn an
 * id back into its name and call the string versions, so an id works on any material.
 */
#include "platform/fx/Material.h"

#include <cassert>
#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Property names by identifier; identifiers are handed out in first-asked order and never reused.
struct PropertyNames {
    // Both containers grow together in propertyToId, so names[ids[n]] is n for each registered
    // name.
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyNames& propertyNames() {
    // Built on first call, so it is ready even if a static initialiser elsewhere asks for an id.
    static PropertyNames table;
    return table;
}
// The pointer refers into the names vector, and registering a new name may move it, so use it at
// once. With asserts off, an unknown id yields null, which callers treat as an absent property.
const std::string* nameOfId(int id) {
    const auto& names = propertyNames().names;
    bool known = id >= 0 && static_cast<std::size_t>(id) < names.size();
    assert(known && "material property id not made by Material::propertyToId");
    return known ? &names[id] : nullptr;
}

bool readNumber(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    // A JSON number can be too large for a float, such as 1e40, and is refused here. `out` has
    // already been written by then, so callers must ignore it on false.
    return std::isfinite(out);
}

bool readColor(const Json& value, Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    // Alpha starts at 1, so [1, 0.4, 0] reads as opaque. `out` is assigned only after every
    // component has passed.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!readNumber(value[i], c[i])) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}   // namespace

std::shared_ptr<Material> Material::create(std::string name, std::string shader) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->shader = std::move(shader);
    return m;
}

std::shared_ptr<Material> Material::fromJson(std::string name, const Json& doc, const std::string& label,
                                             std::string& error) {
    // Returns a null pointer that converts to the function's result, so each error path can report
    // and leave in one statement.
    auto fail = [&](const std::string& key, const std::string& what) {
        error = label + ": key \"" + key + "\": " + what;
        return nullptr;
    };
    if (!doc.is_object()) {
        error = label + ": expected an object with \"shader\", found " + std::string(doc.type_name());
        return nullptr;
    }
    // The shader starts empty instead of "Standard", so a document has to name its own.
    auto m = create(std::move(name), "");
    bool hasShader = false;
    for (const auto& [key, value] : doc.items()) {
        if (key == "shader") {
            if (!value.is_string() || value.get<std::string>().empty()) return fail(key, "expected a shader name");
            m->shader = value.get<std::string>();
            hasShader = true;
        } else if (key == "color") {
            if (!readColor(value, m->color))
                return fail(key, "expected [r, g, b] or [r, g, b, a], found " + value.dump());
        } else if (key == "texture" || key == "detail") {
            // Null counts as absent and leaves the name empty.
            if (value.is_null()) continue;
            if (!value.is_string()) return fail(key, "expected a texture name or null, found " + value.dump());
            (key == "texture" ? m->texture : m->detail) = value.get<std::string>();
        } else if (key == "colors") {
            if (!value.is_object()) return fail(key, "expected {\"_name\": [r, g, b, a], ...}, found " + value.dump());
            for (const auto& [prop, colour] : value.items()) {
                Color c;
                if (prop.empty()) return fail(key, "a colour needs a name");
                if (!readColor(colour, c))
                    return fail(key + "." + prop, "expected [r, g, b] or [r, g, b, a], found " + colour.dump());
                // Each property is stored as it passes; a later failure discards the whole
                // material, so partial results never reach the caller.
                m->colors_[prop] = c;
            }
        } else if (key == "floats") {
            if (!value.is_object()) return fail(key, "expected {\"_name\": number, ...}, found " + value.dump());
            for (const auto& [prop, number] : value.items()) {
                float f = 0;
                if (prop.empty()) return fail(key, "a property needs a name");
                if (!readNumber(number, f)) {
                    return fail(key + "." + prop, "expected a finite number, found " + number.dump());
                }
                m->floats_[prop] = f;
            }
        } else {
            // Refusing unknown keys turns a misspelling such as "colour" into an error instead of
            // a silently ignored setting.
            return fail(key, "unknown key (expected shader, color, texture, detail, floats or colors)");
        }
    }
    if (!hasShader) return fail("shader", "missing");
    return m;
}

std::shared_ptr<Material> Material::fromFile(std::string name, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open material file " + file.string();
        return nullptr;
    }
    // The false argument turns off parse exceptions; bad input gives a discarded value, tested
    // next.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = "material file " + file.string() + " is not valid JSON";
        return nullptr;
    }
    return fromJson(std::move(name), doc, "material file " + file.string(), error);
}

std::shared_ptr<Material> Material::instantiate() const {
    // The maps are copied by value, so later changes to the copy leave this material alone.
    // Copying an instance adds the suffix again: "Rock (Instance) (Instance)".
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

void Material::setFloat(std::string_view property, float value) {
    if (auto it = floats_.find(property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(property), value);
    }
}

// A stored 0 and a missing property look the same here; hasProperty tells them apart.
float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

// Looks at floats only; named colours are tested with hasColor.
bool Material::hasProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::setColor(std::string_view property, Color value) {
    if (auto it = colors_.find(property); it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace(std::string(property), value);
    }
}

Color Material::getColor(std::string_view property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

bool Material::hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

int Material::propertyToId(std::string_view property) {
    PropertyNames& t = propertyNames();
    if (auto it = t.ids.find(property); it != t.ids.end()) return it->second;
    // The id is the index the name is about to take, so it must be read before the append. If
    // "_cutoff" is asked for first it gets 0, "_Glossiness" next gets 1, and asking for "_cutoff"
    // again returns 0.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(property);
    t.ids.emplace(std::string(property), id);
    return id;
}

// An unknown id changes nothing when asserts are off.
void Material::setFloat(int propertyId, float value) {
    const std::string* n = nameOfId(propertyId);
    if (n) setFloat(*n, value);
}

float Material::getFloat(int propertyId) const {
    const std::string* n = nameOfId(propertyId);
    return n ? getFloat(*n) : 0.0f;
}

bool Material::hasProperty(int propertyId) const {
    const std::string* n = nameOfId(propertyId);
    return n && hasProperty(*n);
}

}   // namespace platform
