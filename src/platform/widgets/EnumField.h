// Enumerations as field values: content writes them by name ("MiddleCenter"), never by number.
#pragma once

#include <string_view>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

// Reads and writes an enumeration as the name its EnumNames table gives it; enums without kNames
// do not match this specialisation. An unknown name or a non-string leaves the value untouched
// here and goes to badValue with the accepted names. A value missing from the table is written as
// null.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>, std::void_t<decltype(EnumNames<E>::kNames)>>> {
    static void read(const Json& j, E& v, FieldContext&) {
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::kNames) {
                if (j.get<std::string>() == name) {
                    v = value;
                    return;
                }
            }
        }
        // For ImageType the text becomes: one of "Simple" "Filled".
        std::string expected = "one of";
        for (const auto& entry : EnumNames<E>::kNames) expected += std::string(" \"") + entry.second + "\"";
        detail::badValue(expected.c_str(), j);
    }
    static Json write(const E& v) {
        for (const auto& [value, name] : EnumNames<E>::kNames) {
            if (value == v) return name;
        }
        return nullptr;
    }
};

}   // namespace platform
