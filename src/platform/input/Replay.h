// Replays: the inputs of a play, frame by frame, so that the same play can run again, headless or in the
// window. With the seed, the date and the first scene from the header, fixed frame times and the one random
// source, the game reaches exactly the same state.
//
// File layout (little-endian), version 1:
//   "TVXR"  u16 version
//   header: u64 seed, u8 hasToday, i16 year, u8 month, u8 day, u16 length + bytes of the first scene's name
//   records, each starting with a u8 tag:
//     1  frame:  f32 dt, u16 keys, f32 moveX, moveY, lookX, lookY, u16 screenWidth, screenHeight, u8 focus,
//                u16 pointer count, then per pointer: u8 kind, i32 id, f32 x, f32 y
//     2  repeat: u32 n — the previous frame n more times (only written after a frame without pointer reports
//                or focus change)
//     0  end
// New fields are only appended to the header or a frame, under a new version; every version keeps a golden
// file in tests/replays/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/input/ControlFrame.h"

namespace platform {

constexpr char kReplayMagic[4] = {'T', 'V', 'X', 'R'};
constexpr std::uint16_t kReplayVersion = 1;

struct ReplayHeader {
    std::uint64_t seed = 0;
    std::optional<Date> today;
    std::string firstScene = "startup";
    bool operator==(const ReplayHeader&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ControlFrame> frames;
    /// False for a file that stops at a record boundary before its end mark (the recording game was killed);
    /// its frames are still good.
    bool complete = true;
};

/// The longest replay a file may expand to: four hours of 1/60 s frames.
constexpr std::size_t kMaxReplayFrames = 4u * 60u * 60u * 60u;

/// The largest replay file read: four hours of frames that all differ, with room to spare.
constexpr std::size_t kMaxReplayFileBytes = std::size_t{64} << 20;

/// The bytes of a whole replay.
std::string encodeReplay(const Replay& replay);
/// Reads a whole replay; on bad data returns nothing and `error` names what is wrong and at which byte.
std::optional<Replay> decodeReplay(const std::string& bytes, std::string& error);
/// Reads a replay file (regular files only, at most kMaxReplayFileBytes); errors name the file.
std::optional<Replay> readReplayFile(const std::filesystem::path& file, std::string& error);

/// Writes a replay while the play goes on, so that a play cut short still leaves its frames so far.
/// Frames are written as they come, a run of equal frames at least once a second; the end mark is written by
/// finish() (or the destructor).
class ReplayWriter {
public:
    ReplayWriter();
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    /// Creates (or replaces) `file` and writes the header. False with `error` when the file cannot be made.
    bool open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void write(const ControlFrame& frame);
    /// Writes the end mark and closes; false when the disk refused some of it.
    bool finish();

    /// The longest run of play (in seconds of frame time) that is held back before it reaches the file.
    static constexpr double kMaxHeldSeconds = 1.0;

private:
    std::ofstream out_;
    std::unique_ptr<class ReplayEncoder> encoder_;
    double heldSeconds_ = 0.0;
};

}   // namespace platform
