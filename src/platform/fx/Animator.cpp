/*
 * Keeps named boolean flags in a map and converts that map to and from a JSON object. The declared
 * "parameters" field has the map's type, which the FieldTraits specialisation here handles.
 */
#include "platform/fx/Animator.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

void Animator::setBool(std::string_view name, bool value) {
    // The map's transparent comparator allows lookup by string_view, so a std::string is built
    // only for a new name.
    if (auto it = parameters_.find(name); it != parameters_.end()) {
        it->second = value;
    } else {
        parameters_.emplace(std::string(name), value);
    }
}

bool Animator::getBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::declareFields(Fields<Animator>& f) { f.field("parameters", &Animator::parameters_); }

void FieldTraits<std::map<std::string, bool, std::less<>>>::read(const Json& j,
                                                                 std::map<std::string, bool, std::less<>>& v,
                                                                 FieldContext&) {
    if (!j.is_object()) detail::badValue("{\"name\": true|false, ...}", j);
    // Filled apart from v, so a non-boolean entry throws with the old flags intact; on success the
    // new set replaces them rather than merging.
    std::map<std::string, bool, std::less<>> out;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_boolean()) throw FieldError("\"" + name + "\": expected a boolean, found " + value.dump());
        out[name] = value.get<bool>();
    }
    v = std::move(out);
}

Json FieldTraits<std::map<std::string, bool, std::less<>>>::write(const std::map<std::string, bool, std::less<>>& v) {
    Json out = Json::object();
    for (const auto& [name, value] : v) out[name] = value;
    return out;
}

}   // namespace platform
