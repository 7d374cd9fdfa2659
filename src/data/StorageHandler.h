// The save store: whole record graphs as "<data folder>/<name>.bin" in MS-NRBF (SaveFormat.h).
//
// No cache and no state but the folder. Saves are atomic: a temporary file is written, flushed to disk and
// renamed over the old one, so a crash never leaves a half-written file. A file that exists but cannot be read
// or decoded is moved aside to "<name>.bin.broken-<time>" (never deleted), the problem is logged, and the load
// reads as nothing, like a missing file. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"

namespace tollivex {

class StorageHandler {
public:
    // The folder of the save files; the app sets it at start-up from platform::store::resolveDataFolder. Until
    // then it is that function's answer without a command line. Created by the first save.
    static void setDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& dataFolder();
    // "<folder>/<fileName>.bin". File names are case-sensitive.
    static std::filesystem::path filePath(std::string_view fileName);

    // Writes the whole graph; on failure (disk full, no permission) logs and returns false, leaving the old file.
    static bool SaveData(const PlayerAccount& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<ChapterDetails>& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<Achievement>& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<BallProperties>& objectToSave, std::string_view fileName);

    // The root record of the file, or nothing when it is missing or damaged (then set aside and logged). T is
    // one of the four root types; for the four known names it must be theirs ("Painfo": PlayerAccount, "Levels":
    // std::vector<ChapterDetails>, "Achievements": std::vector<Achievement>, "UpgBallStats":
    // std::vector<BallProperties>), asserted, so a wrong type never sets a good file aside.
    template <class T>
    static std::optional<T> LoadData(std::string_view fileName);
};

template <>
std::optional<PlayerAccount> StorageHandler::LoadData<PlayerAccount>(std::string_view fileName);
template <>
std::optional<std::vector<ChapterDetails>> StorageHandler::LoadData<std::vector<ChapterDetails>>(std::string_view fileName);
template <>
std::optional<std::vector<Achievement>> StorageHandler::LoadData<std::vector<Achievement>>(std::string_view fileName);
template <>
std::optional<std::vector<BallProperties>> StorageHandler::LoadData<std::vector<BallProperties>>(std::string_view fileName);

}  // namespace tollivex
