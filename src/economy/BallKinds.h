// The seven ball kinds by their fixed index: the position of each ball's record in "UpgBallStats" (first-run
// order), of its picture in the screens' sprite lists and of its model in a showcase.
#pragma once

#include <array>
#include <string_view>

namespace tollivex {

inline constexpr std::array<std::string_view, 7> kBallNames = {
    "Simple White Ball", "Red Metallic Ball", "Blue Matte Ball", "Golf Ball", "Shiny Ball", "Wooden Ball", "Brick Ball",
};

/// The index 0 to 6 of a ball name (exact text), or -1 for any other name.
inline int ballIndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kBallNames.size(); ++i)
        if (kBallNames[i] == name) return static_cast<int>(i);
    return -1;
}

}   // namespace tollivex
