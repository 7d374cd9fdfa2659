// Which door a key opens: the key's object name "key 1" to "key 5" picks door slot 0 to 4.
#pragma once

#include <array>
#include <optional>
#include <string_view>


namespace tollivex {

inline constexpr std::array<std::string_view, 5> kDoorKeyNames = {"key 1", "key 2", "key 3", "key 4", "key 5"};

/// The door slot for an exact key name (case and spacing matter); nothing for any other name.
inline std::optional<std::size_t> doorSlotForKey(std::string_view keyname) {
    for (std::size_t i = 0; i < kDoorKeyNames.size(); ++i) {
        if (kDoorKeyNames[i] == keyname) return i;
    }
    return std::nullopt;
}

} // namespace tollivex
