// Animator: the boolean parameters that drive a model's animation states ("isOpen" on a door, "run" on an
// enemy). The engine keeps only the flags; the desktop renderer reads them to pick a pose.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/FieldsFwd.h"

namespace platform {

class Animator : public Component {
public:
    /// Sets a named flag, creating it if needed.
    void setBool(std::string_view name, bool value);
    /// A named flag; names never set (nor declared by content) read false.
    bool getBool(std::string_view name) const;
    /// Every flag that has been set or declared, by name.
    const std::map<std::string, bool, std::less<>>& parameters() const { return parameters_; }

    /// Content may declare initial flags: "parameters": {"isOpen": false}.
    static void declareFields(Fields<Animator>& f);

private:
    std::map<std::string, bool, std::less<>> parameters_;
};

/// Named flags in content: {"isOpen": false, "run": true}.
template <>
struct FieldTraits<std::map<std::string, bool, std::less<>>> {
    static void read(const Json& j, std::map<std::string, bool, std::less<>>& v, FieldContext&);
    static Json write(const std::map<std::string, bool, std::less<>>& v);
};

}   // namespace platform
