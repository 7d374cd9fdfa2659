/*
 * Keeps game records as files in the data folder and reads them back, falling back to a backup
 * when a file is missing or damaged. A save turns records into bytes in a SaveChange, queues them
 * for the background writer, where commit protects what is on disk before replacing it, and
 * reports through a callback that runs on a later deliver. A load first waits for pending writes
 * to its path, then decodes, restores or gives up, and notes an outcome per file name. The folder
 * and the outcomes are shared without a lock, so the writer's job gets its own copy of the folder.
 */
#include "data/StorageHandler.h"

#include <cassert>
#include <map>

#include "data/SaveFormat.h"
#include "platform/core/Log.h"
#include "platform/store/BackgroundWriter.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace tollivex {
namespace {

namespace store = platform::store;

// Resolved on first use, not at program start, and then kept until setDataFolder replaces it
// through this reference.
std::filesystem::path& folder() {
    static std::filesystem::path f = store::resolveDataFolder("");
    return f;
}

// Keyed by the file name without ".bin". The transparent std::less<> lets lastOutcome look up a
// string_view without building a string.
std::map<std::string, StorageHandler::Outcome, std::less<>>& outcomes() {
    static std::map<std::string, StorageHandler::Outcome, std::less<>> o;
    return o;
}

// Appends to the whole name instead of replacing the extension: "Painfo.bin" gives
// "Painfo.bin.bak".
std::filesystem::path backupPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    p += ".bak";
    return p;
}

// The file in the player's words, for the notices.
std::string whatItHolds(std::string_view fileName) {
    const auto kind = saveKindFromName(fileName);
    if (!kind) return "saved file \"" + std::string(fileName) + "\"";
    switch (*kind) {
        case SaveKind::Painfo:
            return "account (coins, diamonds, items and balls)";
        case SaveKind::Levels:
            return "level progress";
        case SaveKind::Achievements:
            return "achievements";
        case SaveKind::UpgBallStats:
            return "ball upgrades";
    }
    return std::string(fileName);
}

// Whether `bytes` decode as the file of that name; a name of none of the four kinds has no check.
bool decodes(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    // The records are decoded in full and thrown away; only success counts. Answering true for an
    // unknown name means such a file is kept as a backup before a save, not moved aside as
    // damaged.
    const auto kind = saveKindFromName(fileName);
    if (!kind) return true;
    switch (*kind) {
        case SaveKind::Painfo:
            return saveformat::decodeAccount(bytes).ok();
        case SaveKind::Levels:
            return saveformat::decodeChapters(bytes).ok();
        case SaveKind::Achievements:
            return saveformat::decodeAchievements(bytes).ok();
        case SaveKind::UpgBallStats:
            return saveformat::decodeBalls(bytes).ok();
    }
    return false;
}

using Result = store::BackgroundWriter::Result;

// Before `fileName` is replaced: false (with `result.error`) when what is there cannot be read now and must
// stay; a good file is kept as the last good copy, a damaged one is moved aside so that its bytes are never
// lost. Runs on the writer's thread: it tells, it never logs.
bool readyToReplace(std::string_view fileName, const std::filesystem::path& path, Result& result) {
    store::FileRead now = store::readStoreFile(path);
    std::string error;
    switch (now.status) {
        case store::ReadStatus::Missing:
            return true;
        // The file may be perfectly good and only out of reach for the moment, so the save is
        // refused rather than written over it.
        case store::ReadStatus::Unavailable:
            result.error = std::string(fileName) + " not saved: " + now.error + "; it is left as it is";
            return false;
        case store::ReadStatus::Ok:
            if (decodes(fileName, now.bytes)) {
                // Failing to make the copy costs only the backup, so it becomes a warning and the
                // save goes on.
                if (!store::keepCopy(path, backupPath(path), error))
                    result.warnings.push_back("no copy kept of " + path.filename().string() + ": " + error);
                return true;
            }
            // Bytes that could be read but do not decode count as damaged. No copy is made on this
            // way, so an earlier good ".bak" is not overwritten with bad bytes.
            [[fallthrough]];
        case store::ReadStatus::Damaged:
            if (!store::setAsideBroken(path, error)) {
                result.error = std::string(fileName) + " not saved: " + error;
                return false;
            }
            return true;
    }
    return false;
}

// The writer's job for one change: every file made ready, then one file replaced, or several as one commit.
Result commit(const std::filesystem::path& folder, const std::vector<SaveChange::File>& files) {
    // All files are made ready before the first one is replaced. If Painfo passes and Levels is
    // refused, neither gets its new bytes, though Painfo may already have been copied to its
    // backup or moved aside.
    Result result;
    for (const SaveChange::File& f : files) {
        if (!readyToReplace(f.name, folder / (f.name + ".bin"), result)) return result;
    }
    std::string error;
    if (files.size() == 1) {
        if (!store::writeFileAtomically(folder / (files[0].name + ".bin"), files[0].bytes, error))
            result.error = files[0].name + " not saved: " + error;
        return result;
    }
    // Several files go through one replaceTogether call, so they succeed or fail as one result.
    // The error text joins their names, as in "Painfo and Levels not saved: ...".
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> named;
    std::string list;
    for (const SaveChange::File& f : files) {
        named.emplace_back(f.name + ".bin", f.bytes);
        list += (list.empty() ? "" : " and ") + f.name;
    }
    if (!store::replaceTogether(folder, named, error)) result.error = list + " not saved: " + error;
    return result;
}

// Told on the main thread: the log first, then the caller while its owner lives.
store::BackgroundWriter::Done tell(std::shared_ptr<platform::detail::Life> owner, StorageHandler::SaveDone done) {
    // The shared Life record outlives its owner, so its flag can still be read here after the
    // owner is gone. A null owner means the callback has no such condition, and an empty `done` is
    // skipped. Warnings and errors are logged in every case.
    return [owner = std::move(owner), done = std::move(done)](const Result& r) {
        for (const std::string& w : r.warnings) platform::Log::warning("save store: " + w);
        if (!r.ok()) platform::Log::error("save store: " + r.error);
        if (done && (!owner || owner->alive)) done(r.ok());
    };
}

// Returns the job's number, which the blocking Save waits for.
std::uint64_t queue(SaveChange change, store::BackgroundWriter::Done done) {
    std::vector<std::filesystem::path> paths;
    // The paths are taken before `change` is moved into the job below. They are the same paths
    // that load waits on, which is how a load sees the save queued before it.
    for (const SaveChange::File& f : change.files()) paths.push_back(StorageHandler::filePath(f.name));
    // The capture copies the folder on the calling thread, so the job never touches the shared one
    // and keeps writing to the folder it was queued for.
    auto work = [folder = folder(), change = std::move(change)] { return commit(folder, change.files()); };
    return store::BackgroundWriter::instance().submit(std::move(paths), std::move(work), std::move(done));
}

// Guards the pairing of name and record type in builds with assertions; unknown names pass. It
// matters because load treats a file its decoder refuses as damaged and moves it, even when only
// the type was wrong.
void checkKind(std::string_view fileName, SaveKind expected) {
    const auto kind = saveKindFromName(fileName);
    assert((!kind || *kind == expected) && "LoadData with the record type of another file");
    (void)kind;
    (void)expected;
}

// `decode` turns bytes into a result holding a T or an error. Nothing comes back as an exception
// from here by design of the flow: each failure ends as nullopt, and the outcome tells which one
// it was.
template <class T, class Decode>
std::optional<T> load(std::string_view fileName, Decode decode) {
    const std::filesystem::path path = StorageHandler::filePath(fileName);
    store::BackgroundWriter::instance().waitFor(path);   // read as its last save left it
    // Looking the name up creates its entry; every return below sets it first.
    auto& outcome = outcomes()[std::string(fileName)];
    store::FileRead file = store::readStoreFile(path);
    // The backup is not tried here: the file itself may be intact and newer, and putting the copy
    // in its place would lose that progress.
    if (file.status == store::ReadStatus::Unavailable) {
        outcome = StorageHandler::Outcome::Unavailable;
        platform::Log::error("save store: " + file.error + "; it is left as it is and reads as missing");
        store::addNotice("Your " + whatItHolds(fileName) +
                         " cannot be read right now. It was left as it is and "
                         "nothing is saved over it until it can be read again.");
        return std::nullopt;
    }
    // From here on an empty text means the file is missing and a filled one means it is damaged.
    // The later branches go by this alone, so a failed decode must come with a message that is not
    // empty.
    std::string problem;
    if (file.status == store::ReadStatus::Ok) {
        auto result = decode(std::span<const std::uint8_t>(file.bytes));
        if (result.ok()) {
            outcome = StorageHandler::Outcome::Read;
            return std::move(*result.value);
        }
        problem = result.error.message();
    } else if (file.status == store::ReadStatus::Damaged) {
        problem = file.error;
    }
    // Damaged: moved aside first, so its bytes survive whatever happens next.
    std::string asideName;
    if (!problem.empty()) {
        std::string moveError;
        const auto aside = store::setAsideBroken(path, moveError);
        if (!aside) {
            // It stays where it is, and no save may replace it: as if it could not be read now.
            outcome = StorageHandler::Outcome::Unavailable;
            platform::Log::error("save store: " + path.string() + " cannot be read (" + problem +
                                 ") and could not be moved aside: " + moveError + "; it reads as missing");
            store::addNotice("Your " + whatItHolds(fileName) + " could not be read. It was left as it is.");
            return std::nullopt;
        }
        asideName = aside->filename().string();
    }
    // The last good copy, if there is one, takes its place.
    const store::FileRead copy = store::readStoreFile(backupPath(path));
    // Tried for a missing file as well as a damaged one: a deleted "Levels.bin" comes back from
    // "Levels.bin.bak". A copy that does not decode is left alone and counts as no copy.
    if (copy.status == store::ReadStatus::Ok) {
        auto result = decode(std::span<const std::uint8_t>(copy.bytes));
        if (result.ok()) {
            std::string error;
            // The copy's own bytes are written back, not a new encoding. If that fails, the
            // records are still returned, since they were decoded from memory.
            if (!store::writeFileAtomically(path, copy.bytes, error))
                platform::Log::error("save store: the good copy of " + path.filename().string() +
                                     " could not be put back: " + error);
            outcome = StorageHandler::Outcome::Restored;
            platform::Log::error("save store: " + path.string() +
                                 (problem.empty() ? std::string(" is missing")
                                                  : " cannot be read (" + problem + "); moved aside to " + asideName) +
                                 "; restored its last good copy");
            store::addNotice("Your " + whatItHolds(fileName) +
                             " could not be read. The last good copy was "
                             "restored; the progress of the last play may be missing.");
            return std::move(*result.value);
        }
    }
    // Neither file nor usable copy, as on a first start: this is ordinary, so it is neither logged
    // nor shown to the player.
    if (problem.empty()) {
        outcome = StorageHandler::Outcome::Missing;
        return std::nullopt;
    }
    outcome = StorageHandler::Outcome::SetAside;
    platform::Log::error("save store: " + path.string() + " cannot be read (" + problem + "); moved aside to " +
                         asideName + "; no good copy, it reads as missing");
    store::addNotice("Your " + whatItHolds(fileName) +
                     " could not be read and no good copy was found. It was "
                     "set aside as " +
                     asideName + " and starts anew.");
    return std::nullopt;
}

}   // namespace

void StorageHandler::setDataFolder(std::filesystem::path f) {
    settle();   // the saves asked for belong to the folder they were asked for in
    folder() = std::move(f);
    // Outcomes describe files of the old folder. Until a name is loaded again, lastOutcome answers
    // Missing for it.
    outcomes().clear();
}
const std::filesystem::path& StorageHandler::dataFolder() { return folder(); }

// The ".bin" added here must match the one commit adds to its names, or loads and saves would use
// different files.
std::filesystem::path StorageHandler::filePath(std::string_view fileName) {
    return folder() / (std::string(fileName) + ".bin");
}

// Missing also stands for a name that has not been loaded since the folder was set.
StorageHandler::Outcome StorageHandler::lastOutcome(std::string_view fileName) {
    const auto it = outcomes().find(fileName);
    return it == outcomes().end() ? Outcome::Missing : it->second;
}

void StorageHandler::recoverFolder() {
    std::error_code ec;
    // The error_code form does not throw; a folder that is absent or cannot be examined leaves
    // nothing to recover.
    if (!std::filesystem::is_directory(folder(), ec)) return;
    // The interrupted commit is dealt with before the clean-up, which therefore sees only what
    // recovery left behind.
    for (const std::string& line : store::recoverInterruptedCommit(folder()))
        platform::Log::warning("save store: " + line);
    for (const std::string& name : store::removeInterruptedTemporaries(folder()))
        platform::Log::info("save store: removed " + name + ", left by an interrupted save");
}

// The base of the other overloads, which encode at once: the change holds bytes, so records
// altered after add do not alter the save. Returning *this allows chaining.
SaveChange& SaveChange::add(std::string_view fileName, std::vector<std::uint8_t> bytes) {
    files_.push_back({std::string(fileName), std::move(bytes)});
    return *this;
}
SaveChange& SaveChange::add(const PlayerAccount& o, SaveKind k) { return add(saveKindName(k), saveformat::encode(o)); }
SaveChange& SaveChange::add(const std::vector<ChapterDetails>& o, SaveKind k) {
    return add(saveKindName(k), saveformat::encode(o));
}
SaveChange& SaveChange::add(const std::vector<Achievement>& o, SaveKind k) {
    return add(saveKindName(k), saveformat::encode(o));
}
SaveChange& SaveChange::add(const std::vector<BallProperties>& o, SaveKind k) {
    return add(saveKindName(k), saveformat::encode(o));
}

// Returns without waiting for the disk. `done` runs in a later deliver, and is dropped if the
// owner has died by then.
void StorageHandler::Save(SaveChange change, const platform::Object& owner, SaveDone done) {
    queue(std::move(change), tell(owner.life(), std::move(done)));
}

// For callers that need no answer; a failure is still logged on delivery.
void StorageHandler::SaveLater(SaveChange change) { queue(std::move(change), tell(nullptr, nullptr)); }

bool StorageHandler::Save(SaveChange change) {
    bool saved = false;
    // The callback writes to a local by reference, so it has to run before this function returns.
    // Waiting for the job is not enough: only deliver runs the callback, and without it `saved`
    // would stay false.
    const std::uint64_t job = queue(std::move(change), tell(nullptr, [&saved](bool ok) { saved = ok; }));
    store::BackgroundWriter::instance().waitForJob(job);
    store::BackgroundWriter::instance().deliver();   // this one, and those before it, in order
    return saved;
}

// Callbacks of queued saves run here, on the calling thread, so the main thread has to call it
// from time to time.
void StorageHandler::deliverSaved() { store::BackgroundWriter::instance().deliver(); }

void StorageHandler::settle() {
    store::BackgroundWriter& writer = store::BackgroundWriter::instance();
    // A delivered callback may itself ask for another save, so one drain and deliver is not
    // enough; the loop goes on until the writer is idle.
    while (writer.busy()) {
        writer.drain();
        writer.deliver();
    }
}

bool StorageHandler::saving() { return store::BackgroundWriter::instance().busy(); }

// The SaveData overloads block until the write has ended and return whether it succeeded. The name
// decides the file, and the record type is not checked against it as LoadData does.
bool StorageHandler::SaveData(const PlayerAccount& o, std::string_view n) {
    return Save(SaveChange().add(n, saveformat::encode(o)));
}
bool StorageHandler::SaveData(const std::vector<ChapterDetails>& o, std::string_view n) {
    return Save(SaveChange().add(n, saveformat::encode(o)));
}
bool StorageHandler::SaveData(const std::vector<Achievement>& o, std::string_view n) {
    return Save(SaveChange().add(n, saveformat::encode(o)));
}
bool StorageHandler::SaveData(const std::vector<BallProperties>& o, std::string_view n) {
    return Save(SaveChange().add(n, saveformat::encode(o)));
}

bool StorageHandler::SaveTogether(const PlayerAccount& account, std::string_view accountFile,
                                  const std::vector<ChapterDetails>& chapters, std::string_view chaptersFile) {
    // One change with two files makes commit replace them together; two SaveData calls could leave
    // the new account beside the old chapters if the second failed.
    return Save(
        SaveChange().add(accountFile, saveformat::encode(account)).add(chaptersFile, saveformat::encode(chapters)));
}

// Each specialisation ties a record type to its decoder and expected kind; waiting, fallback and
// outcome are shared in load.
template <>
std::optional<PlayerAccount> StorageHandler::LoadData<PlayerAccount>(std::string_view fileName) {
    checkKind(fileName, SaveKind::Painfo);
    return load<PlayerAccount>(fileName, saveformat::decodeAccount);
}
template <>
std::optional<std::vector<ChapterDetails>> StorageHandler::LoadData<std::vector<ChapterDetails>>(
    std::string_view fileName) {
    checkKind(fileName, SaveKind::Levels);
    return load<std::vector<ChapterDetails>>(fileName, saveformat::decodeChapters);
}
template <>
std::optional<std::vector<Achievement>> StorageHandler::LoadData<std::vector<Achievement>>(std::string_view fileName) {
    checkKind(fileName, SaveKind::Achievements);
    return load<std::vector<Achievement>>(fileName, saveformat::decodeAchievements);
}
template <>
std::optional<std::vector<BallProperties>> StorageHandler::LoadData<std::vector<BallProperties>>(
    std::string_view fileName) {
    checkKind(fileName, SaveKind::UpgBallStats);
    return load<std::vector<BallProperties>>(fileName, saveformat::decodeBalls);
}

}   // namespace tollivex
