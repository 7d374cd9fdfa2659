// The save store: whole record graphs as "<data folder>/<name>.bin" in MS-NRBF (SaveFormat.h).
//
// No cache; its only state is the folder. Saves are atomic: a temporary file is written, flushed to disk and
// renamed over the old one, so a crash never leaves a half-written file. Before a good file is replaced it is
// kept as "<name>.bin.bak", the last good copy.
//
// Saving does not hold up the frame: the records are encoded at once, in the order the saves are asked for,
// and the background writer (platform/store/BackgroundWriter.h) replaces the files and flushes them to disk in
// that order. A save's outcome reaches its caller on the main thread only once its bytes are on disk, so
// what the player is told was saved survives a crash. A load waits for the pending saves of its file; the
// game waits for every pending save before it ends. The forms without a callback wait for their save (tools,
// tests, the first start).
//
// Reading:
//   - a file that is there but damaged (the decoder refuses it, or it is far too large) is moved aside to
//     "<name>.bin.broken-<time>" (never deleted) and the last good copy is put back in its place;
//   - a missing file with a good copy is restored from it too; without one it reads as nothing;
//   - a file that cannot be read now (no permission, an I/O error, a folder or FIFO in its place) is reported
//     and left exactly as it is: it reads as nothing, and no save replaces it.
// What could not be read and what was restored is logged and told to the player (platform::store notices).
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"
#include "data/SaveKind.h"
#include "platform/core/Handle.h"

namespace tollivex {

/// The new content of one or more save files, encoded when added: a later change of the records does not
/// reach it. Saved as one change: after a crash at any moment the next start finds all of them old or all new.
class SaveChange {
public:
    SaveChange& add(const PlayerAccount& records, SaveKind kind = SaveKind::Painfo);
    SaveChange& add(const std::vector<ChapterDetails>& records, SaveKind kind = SaveKind::Levels);
    SaveChange& add(const std::vector<Achievement>& records, SaveKind kind = SaveKind::Achievements);
    SaveChange& add(const std::vector<BallProperties>& records, SaveKind kind = SaveKind::UpgBallStats);
    /// Under a file name without ".bin" (tests and tools name files of their own).
    SaveChange& add(std::string_view fileName, std::vector<std::uint8_t> bytes);

    struct File {
        std::string name;   // without ".bin"
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<File>& files() const { return files_; }

private:
    std::vector<File> files_;
};

class StorageHandler {
public:
    // The folder of the save files; the app sets it at start-up from platform::store::resolveDataFolder. Until
    // then it is that function's answer without a command line. Created by the first save.
    static void setDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& dataFolder();
    // "<folder>/<fileName>.bin". File names are case-sensitive.
    static std::filesystem::path filePath(std::string_view fileName);

    // At start-up, before anything reads the folder: finishes or rolls back a save of several files that was cut
    // short, and removes the temporary files of interrupted saves. Logs what it did.
    static void recoverFolder();

    // Writes the whole graph and waits for it; on failure (disk full, no permission, a file there that cannot be
    // read now) logs and returns false, leaving the old file.
    static bool SaveData(const PlayerAccount& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<ChapterDetails>& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<Achievement>& objectToSave, std::string_view fileName);
    static bool SaveData(const std::vector<BallProperties>& objectToSave, std::string_view fileName);

    // Writes the account and the level map as one change and waits for it: after a crash at any moment, the
    // next start finds both old or both new (a won level is never half recorded). False, logged, and both files
    // untouched, when it could not be made.
    static bool SaveTogether(const PlayerAccount& account, std::string_view accountFile,
                             const std::vector<ChapterDetails>& chapters, std::string_view chaptersFile);

    // Queues the change and returns at once. `done` runs on the main thread with the outcome (true once every
    // file of it is on disk; false, logged, and the files as they were, when it could not be made), from
    // deliverSaved() or settle(); not when `owner` is gone by then (the outcome is still logged).
    using SaveDone = std::function<void(bool saved)>;
    static void Save(SaveChange change, const platform::Object& owner, SaveDone done);
    // The same, waiting for the outcome.
    static bool Save(SaveChange change);
    // Queued, with no one to tell: the outcome is only logged (what a screen writes back as it goes).
    static void SaveLater(SaveChange change);

    // Main thread: tells the callers of the saves that are done by now. The frame does this first.
    static void deliverSaved();
    // Waits for every save asked for so far (and those its callbacks ask for) and tells their callers.
    static void settle();
    // Whether a save is queued, being written, or done with its caller not told yet.
    static bool saving();

    // How the last LoadData of a name ended.
    enum class Outcome {
        Read,          // the file, as it is
        Restored,      // the file was damaged or missing; its last good copy is back in its place
        Missing,       // no file and no good copy: never saved
        SetAside,      // damaged and moved aside, no good copy: reads as nothing
        Unavailable,   // there but cannot be read now; left as it is
    };
    static Outcome lastOutcome(std::string_view fileName);

    // The root record of the file, or nothing when it is missing or damaged (then set aside and logged). T is
    // one of the four root types; for the four known names it must be theirs ("Painfo": PlayerAccount, "Levels":
    // std::vector<ChapterDetails>, "Achievements": std::vector<Achievement>, "UpgBallStats":
    // std::vector<BallProperties>), asserted, so a wrong type never sets a good file aside.
    template <class T>
    static std::optional<T> LoadData(std::string_view fileName);

    // --- the game's four files, by kind (the forms game code uses) ----------------------------------------
    template <class T>
    static std::optional<T> LoadData(SaveKind kind) {
        return LoadData<T>(saveKindName(kind));
    }
    template <class T>
    static bool SaveData(const T& objectToSave, SaveKind kind) {
        return SaveData(objectToSave, saveKindName(kind));
    }
    static bool SaveTogether(const PlayerAccount& account, const std::vector<ChapterDetails>& chapters) {
        return SaveTogether(account, saveKindName(SaveKind::Painfo), chapters, saveKindName(SaveKind::Levels));
    }
    static Outcome lastOutcome(SaveKind kind) { return lastOutcome(saveKindName(kind)); }
};

template <>
std::optional<PlayerAccount> StorageHandler::LoadData<PlayerAccount>(std::string_view fileName);
template <>
std::optional<std::vector<ChapterDetails>> StorageHandler::LoadData<std::vector<ChapterDetails>>(
    std::string_view fileName);
template <>
std::optional<std::vector<Achievement>> StorageHandler::LoadData<std::vector<Achievement>>(std::string_view fileName);
template <>
std::optional<std::vector<BallProperties>> StorageHandler::LoadData<std::vector<BallProperties>>(
    std::string_view fileName);

}   // namespace tollivex
