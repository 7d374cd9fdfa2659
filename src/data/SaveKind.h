// The four save files, by kind. Code names a file by its kind, never by a literal; the names on disk are the
// kinds' names letter for letter ("<data folder>/Painfo.bin"), which stored files and the .NET peer rely on.
#pragma once

#include <optional>
#include <string_view>

namespace tollivex {

enum class SaveKind { Painfo, Levels, Achievements, UpgBallStats };
inline constexpr SaveKind kAllSaveKinds[] = {SaveKind::Painfo, SaveKind::Levels, SaveKind::Achievements,
                                             SaveKind::UpgBallStats};

/// The file's name without ".bin".
constexpr std::string_view saveKindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Painfo:
            return "Painfo";
        case SaveKind::Levels:
            return "Levels";
        case SaveKind::Achievements:
            return "Achievements";
        case SaveKind::UpgBallStats:
            return "UpgBallStats";
    }
    return "";
}

/// The kind of a file name without ".bin" (case-sensitive), or nothing.
constexpr std::optional<SaveKind> saveKindFromName(std::string_view name) {
    for (SaveKind k : kAllSaveKinds)
        if (saveKindName(k) == name) return k;
    return std::nullopt;
}

}   // namespace tollivex
