// The names of an enumeration's values, as content writes them ("MiddleCenter"). A component header
// specialises EnumNames for its enums with this header alone; platform/widgets/EnumField.h (for the .cpp that
// declares the fields) makes every enum with names a field type.
#pragma once

#include <utility>

namespace platform {

/// Specialise with `static constexpr std::pair<E, const char*> kNames[]` to make E a field type.
template <class E>
struct EnumNames {};

}   // namespace platform
