// What a header needs to name field values without the JSON library: the JSON type (declared, not defined),
// the errors and name resolution of field reading, and the field-traits template to specialise. A header that
// specialises FieldTraits for its own type declares `read` and `write` here and defines them in its .cpp, which
// includes platform/core/Reflection.h; only the .cpp files that read or write field values compile the library.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class GameObject;
class Object;

using Json = nlohmann::json;

/// Bad field data: the message says what is wrong with the value (the loader adds file, object and field).
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Resolves the names in field values while content is read.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object of the file being read by its path from a top-level object; nullptr if none.
    virtual GameObject* object(const std::string& path) = 0;
    /// A template by name; nullptr if none.
    virtual GameObject* prefab(const std::string& name) = 0;
    /// A named asset of a kind ("sprite", "clip", "material", "font"); nullptr if none.
    virtual std::shared_ptr<void> asset(std::string_view kind, const std::string& name) = 0;
};

/// Maps an object of a copied template to its copy; nullptr for objects outside the template.
using Remapper = std::function<Object*(const Object*)>;

template <class T, class Enable = void>
struct FieldTraits;   // no declaration for this field type: add a specialisation

}   // namespace platform
