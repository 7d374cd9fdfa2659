// Which door a key opens: the key's object name "key 1" to "key 5" picks door slot 0 to 4.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace tollivex {

inline constexpr std::array<std::string_view, 5> kDoorKeyNames = {"key 1", "key 2", "key 3", "key 4", "key 5"};

/// The door slot for an exact key name (case and spacing matter); nothing for any other name.
inline std::optional<std::size_t> doorSlotForKey(std::string_view keyname) {
    for (std::size_t i = 0; i < kDoorKeyNames.size(); ++i) {
        if (kDoorKeyNames[i] == keyname) return i;
    }
    return std::nullopt;
}

/// The door that `keyname` opens among an opener's five door fields, or nullptr for another name or an unset slot.
template <class Opener>
platform::GameObject* doorForKey(const Opener& opener, std::string_view keyname) {
    const auto slot = doorSlotForKey(keyname);
    if (!slot) return nullptr;
    const platform::Handle<platform::GameObject>* doors[] = {&opener.door1, &opener.door2, &opener.door3, &opener.door4,
                                                             &opener.door5};
    return doors[*slot]->get();
}

}   // namespace tollivex
