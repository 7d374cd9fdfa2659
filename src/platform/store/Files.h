// Whole-file reads and crash-safe replacement for the stores (save files, settings).
//
// Reading tells "missing" from "damaged" (there, but not a save: too large, or the decoder refuses it) and from
// "unavailable" (cannot be read now: no permission, an I/O error, a folder or a FIFO in its place). Only a
// damaged file may be moved aside and replaced; an unavailable one is reported and left exactly as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::store {

// The largest save or settings file read. The saves are about 10 KB; anything this big is not one of ours, and
// is refused before it costs its size in memory.
inline constexpr std::size_t kMaxStoreFileBytes = std::size_t{1} << 20;

enum class ReadStatus { Ok, Missing, Damaged, Unavailable };

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> bytes;   // the content when Ok
    std::string error;                 // what went wrong, naming the file, when not Ok
};

// Reads a whole regular file without ever blocking (a FIFO in its place is refused, not waited on). A file over
// `maxBytes` is Damaged and not read.
FileRead readStoreFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxStoreFileBytes);

// The whole content of `path`, read as readStoreFile does; nothing (and `error` set) when it is not Ok.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes = kMaxStoreFileBytes);

// Replaces `path` by `bytes` so that a crash or power cut leaves either the old or the new content: writes a
// temporary file "<path>.tmp-<pid>" beside it, flushes it to disk (fsync), renames it over `path`, then syncs the
// folder. Creates missing folders. On failure returns false with `error` set, and `path` is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// Makes `copy` hold what `path` holds now (a hard link, or a copy where links are not possible), replacing
// `copy` atomically. Used to keep the last good version of a file before it is replaced.
bool keepCopy(const std::filesystem::path& path, const std::filesystem::path& copy, std::string& error);

// Moves a damaged file aside to "<name>.broken-<YYYYMMDD-HHMMSS>" (a "-2", "-3"... suffix if taken) in its folder,
// never deleting anything. Returns the new path, or nothing (and `error` set) when the rename fails.
std::optional<std::filesystem::path> setAsideBroken(const std::filesystem::path& path, std::string& error);

// Replaces several files of one folder as one change: after a crash at any moment, recoverInterruptedCommit
// leaves either all of them old or all of them new. Each new content is first written whole beside its file as
// "<name>.pending"; a commit mark "save-commit" listing the names is then put in place atomically (the moment
// the change counts as made), each pending file is renamed over its file, and the mark goes. The files
// themselves are only ever renamed into place, so they keep their plain format at every moment.
inline constexpr const char* kCommitMarkName = "save-commit";
bool replaceTogether(const std::filesystem::path& folder,
                     const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files, std::string& error);
// At start-up, before anything reads the folder: a commit whose mark is there is completed, pending files
// without a mark are removed (that change never counted). Returns what it did, one line each, for the log.
std::vector<std::string> recoverInterruptedCommit(const std::filesystem::path& folder);

// Removes the temporary files ("<name>.tmp-<pid>") that saves killed half way left in `folder`, sparing those
// of a process that still runs. Returns the names removed.
std::vector<std::string> removeInterruptedTemporaries(const std::filesystem::path& folder);

// What the stores could not read and what they restored, in words for the player; the main menu shows them.
void addNotice(std::string text);
std::vector<std::string> takeNotices();

// A seam for tests: faults that a full disk, a read-only disk or a refused permission would give. The hook is
// asked before each operation and returns the errno to fail it with, or 0 to let it run.
enum class FileOp { OpenForReading, Read, Create, Write, Rename, Link };
using FaultHook = std::function<int(FileOp, const std::filesystem::path&)>;
void setFaultHook(FaultHook hook);

}   // namespace platform::store
