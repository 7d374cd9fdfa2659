// Whole-file reads and crash-safe replacement for the stores (save files, settings).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::store {

// Replaces `path` by `bytes` so that a crash or power cut leaves either the old or the new content: writes a
// temporary file beside it, flushes it to disk (fsync), renames it over `path`, then syncs the folder. Creates
// missing folders. On failure returns false with `error` set, and `path` is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

// The whole content of `path`; nothing (and `error` set) when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string& error);

// Moves a damaged file aside to "<name>.broken-<YYYYMMDD-HHMMSS>" (a "-2", "-3"... suffix if taken) in its folder,
// never deleting anything. Returns the new path, or nothing (and `error` set) when the rename fails.
std::optional<std::filesystem::path> setAsideBroken(const std::filesystem::path& path, std::string& error);

}  // namespace platform::store
