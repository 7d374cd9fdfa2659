/*
 * Moves the game's records between memory and disk. A save encodes the whole graph to bytes first
 * and then hands them to one shared write, while a load checks the file name against the record
 * type, reads, decodes and treats a failure at either step alike. Every path is built from one
 * static folder, so a new folder takes effect with the next call and files already written stay
 * where they are.
 */
#include "data/StorageHandler.h"

#include <cassert>

#include "data/SaveFormat.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace tollivex {
namespace {

// Resolved on the first call and returned by reference, so that the setter can assign through it.
// Setting the folder first also resolves the default once, then overwrites it.
std::filesystem::path& folder() {
    static std::filesystem::path f = platform::store::resolveDataFolder("");
    return f;
}

bool save(const std::vector<std::uint8_t>& bytes, std::string_view fileName) {
    const std::filesystem::path path = StorageHandler::filePath(fileName);
    std::string error;
    if (platform::store::writeFileAtomically(path, bytes, error)) return true;
    platform::Log::error("save store: " + std::string(fileName) + " not saved: " + error);
    return false;
}

// A name outside the four known ones passes with any type, since it maps to no kind. The check has
// to come before the load, because a failed decode there renames the file.
void checkKind(std::string_view fileName, SaveKind expected) {
    const auto kind = saveKindFromName(fileName);
    assert((!kind || *kind == expected) && "LoadData with the record type of another file");
    (void)kind;
    (void)expected;
}

template <class T, class Decode>
std::optional<T> load(std::string_view fileName, Decode decode) {
    const std::filesystem::path path = StorageHandler::filePath(fileName);
    std::error_code ec;
    // The error_code overload does not throw: a query that fails yields false and counts as a
    // missing file, with nothing logged or moved.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string problem;
    // A read error and a decode error both leave their text in `problem` and fall through to the
    // set-aside below. The bytes live until the end of this block, so the span stays valid while
    // decoding.
    if (const auto bytes = platform::store::readWholeFile(path, problem)) {
        auto result = decode(std::span<const std::uint8_t>(*bytes));
        if (result.ok()) return std::move(*result.value);
        problem = result.error.message();
    }
    std::string moveError;
    const auto aside = platform::store::setAsideBroken(path, moveError);
    platform::Log::error("save store: " + path.string() + " cannot be read (" + problem + "); " +
                         (aside ? "moved aside to " + aside->filename().string()
                                : "could not move it aside: " + moveError) +
                         "; it reads as missing");
    return std::nullopt;
}

}  // namespace

void StorageHandler::setDataFolder(std::filesystem::path f) { folder() = std::move(f); }
const std::filesystem::path& StorageHandler::dataFolder() { return folder(); }

std::filesystem::path StorageHandler::filePath(std::string_view fileName) {
    // The extension is appended to the text, not replaced, so a name with a dot keeps all of it:
    // "a.b" becomes "a.b.bin".
    return folder() / (std::string(fileName) + ".bin");
}

bool StorageHandler::SaveData(const PlayerAccount& o, std::string_view n) { return save(saveformat::encode(o), n); }
bool StorageHandler::SaveData(const std::vector<ChapterDetails>& o, std::string_view n) {
    return save(saveformat::encode(o), n);
}
bool StorageHandler::SaveData(const std::vector<Achievement>& o, std::string_view n) {
    return save(saveformat::encode(o), n);
}
bool StorageHandler::SaveData(const std::vector<BallProperties>& o, std::string_view n) {
    return save(saveformat::encode(o), n);
}

template <>
std::optional<PlayerAccount> StorageHandler::LoadData<PlayerAccount>(std::string_view fileName) {
    checkKind(fileName, SaveKind::Painfo);
    return load<PlayerAccount>(fileName, saveformat::decodeAccount);
}
template <>
std::optional<std::vector<ChapterDetails>> StorageHandler::LoadData<std::vector<ChapterDetails>>(std::string_view fileName) {
    checkKind(fileName, SaveKind::Levels);
    return load<std::vector<ChapterDetails>>(fileName, saveformat::decodeChapters);
}
template <>
std::optional<std::vector<Achievement>> StorageHandler::LoadData<std::vector<Achievement>>(std::string_view fileName) {
    checkKind(fileName, SaveKind::Achievements);
    return load<std::vector<Achievement>>(fileName, saveformat::decodeAchievements);
}
template <>
std::optional<std::vector<BallProperties>> StorageHandler::LoadData<std::vector<BallProperties>>(std::string_view fileName) {
    checkKind(fileName, SaveKind::UpgBallStats);
    return load<std::vector<BallProperties>>(fileName, saveformat::decodeBalls);
}

}  // namespace tollivex
