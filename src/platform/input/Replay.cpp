// Index: writing (little-endian fields) · reading (bounds-checked cursor) · encoder (repeat runs) · writer
#include "platform/input/Replay.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/store/Files.h"

namespace platform {

namespace {

// These values are stored in the files, so renumbering a tag would make existing replays
// unreadable.
constexpr std::uint8_t kTagEnd = 0, kTagFrame = 1, kTagRepeat = 2;
// The writer cuts to this limit and the next one, and the reader refuses anything above them, so
// what is written here also passes the checks on reading.
constexpr std::size_t kMaxSceneName = 1024;
constexpr std::size_t kMaxPointersPerFrame = 256;

// ===================================================================================================== writing

void putU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Low byte first whatever the machine's own byte order: 0x1234 goes out as 34 12, which
// Cursor::uint puts together again.
void putU16(std::string& out, std::uint16_t v) {
    putU8(out, v & 0xff);
    putU8(out, v >> 8);
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) putU8(out, (v >> (8 * i)) & 0xff);
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) putU8(out, (v >> (8 * i)) & 0xff);
}
// Stores the float's bit pattern rather than a rounded text, so a replayed frame time or axis is
// bit for bit the recorded one.
void putF32(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    putU32(out, bits);
}
// Rounds to whole pixels and keeps the result in 1 to 65535: 0 becomes 1, because readFrame
// refuses a screen side below 1, and larger values would wrap in 16 bits.
std::uint16_t screenUnits(float v) { return static_cast<std::uint16_t>(std::clamp(std::lround(v), 1L, 65535L)); }

void putHeader(std::string& out, const ReplayHeader& h) {
    out.append(kReplayMagic, 4);
    putU16(out, kReplayVersion);
    putU64(out, h.seed);
    putU8(out, h.today ? 1 : 0);
    // Without a date three zero fields are still written, so the header keeps the same layout up
    // to the scene name and the reader needs no second path.
    Date d = h.today.value_or(Date{0, 0, 0});
    putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(d.year)));
    putU8(out, static_cast<std::uint8_t>(d.month));
    putU8(out, static_cast<std::uint8_t>(d.day));
    std::string scene = h.firstScene.substr(0, kMaxSceneName);
    putU16(out, static_cast<std::uint16_t>(scene.size()));
    out += scene;
}

// Field order and widths must mirror readFrame exactly: nothing in a record names its fields, so a
// change on one side shifts everything after it. Reports beyond the first 256 of a frame are
// dropped.
void putFrame(std::string& out, const ControlFrame& f) {
    putU8(out, kTagFrame);
    putF32(out, f.dt);
    putU16(out, f.keys);
    putF32(out, f.moveAxes.x);
    putF32(out, f.moveAxes.y);
    putF32(out, f.lookAxes.x);
    putF32(out, f.lookAxes.y);
    putU16(out, screenUnits(f.screenSize.x));
    putU16(out, screenUnits(f.screenSize.y));
    putU8(out, static_cast<std::uint8_t>(f.focus));
    std::size_t n = std::min(f.pointers.size(), kMaxPointersPerFrame);
    putU16(out, static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const PointerReport& p = f.pointers[i];
        putU8(out, p.kind);
        putU32(out, static_cast<std::uint32_t>(p.pointerId));
        putF32(out, p.position.x);
        putF32(out, p.position.y);
    }
}

// ===================================================================================================== reading

class Cursor {
public:
    // Keeps references to both strings, so they must outlive the cursor. The error string doubles
    // as its state: it must be empty at the start, or every read fails at once.
    Cursor(const std::string& bytes, std::string& error) : bytes_(bytes), error_(error) {}
    bool ok() const { return error_.empty(); }
    bool atEnd() const { return at_ >= bytes_.size(); }
    std::size_t offset() const { return at_; }
    // Only the first failure is kept, so the message names the original cause and not a
    // consequence of it further on.
    void fail(const std::string& what, std::size_t where) {
        if (error_.empty()) error_ = what + " at byte " + std::to_string(where);
    }
    bool take(std::size_t n, const char*& p) {
        if (!ok()) return false;
        // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (bytes_.size() - at_ < n) {
            fail("replay ends in the middle of a record", at_);
            return false;
        }
        p = bytes_.data() + at_;
        at_ += n;
        return true;
    }
    // Returns 0 once the cursor has failed, so callers may read a batch of fields and test ok()
    // once afterwards, before they trust the values. The cast to unsigned char stops bytes from
    // 0x80 up from being sign-extended over the higher ones.
    std::uint64_t uint(std::size_t n) {
        const char* p = nullptr;
        if (!take(n, p)) return 0;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        return v;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(uint(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(uint(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(uint(4)); }
    float f32() {
        std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }

private:
    const std::string& bytes_;
    std::string& error_;
    std::size_t at_ = 0;
};

bool validAxis(float v) { return std::isfinite(v) && v >= -1 && v <= 1; }

void readFrame(Cursor& in, ControlFrame& f) {
    std::size_t start = in.offset();
    f.dt = in.f32();
    f.keys = in.u16();
    // Braces guarantee left-to-right evaluation, so x is read before y; as plain function
    // arguments the two reads could happen in either order.
    f.moveAxes = {in.f32(), in.f32()};
    f.lookAxes = {in.f32(), in.f32()};
    f.screenSize = {static_cast<float>(in.u16()), static_cast<float>(in.u16())};
    std::uint8_t focus = in.u8();
    std::uint16_t n = in.u16();
    // The fixed part has been read in one go. After a short read its values are zeros, and
    // checking them would only test made-up data.
    if (!in.ok()) return;
    if (!std::isfinite(f.dt) || f.dt < 0 || f.dt > 1) return in.fail("frame time out of range (0 to 1 s)", start);
    if (f.keys & ~kKnownKeys) return in.fail("unknown control keys", start);
    if (!validAxis(f.moveAxes.x) || !validAxis(f.moveAxes.y) || !validAxis(f.lookAxes.x) || !validAxis(f.lookAxes.y))
        return in.fail("stick axis outside -1 to 1", start);
    if (f.screenSize.x < 1 || f.screenSize.y < 1) return in.fail("empty screen size", start);
    if (focus > 2) return in.fail("unknown focus change " + std::to_string(focus), start);
    // Has to come before the resize below, so that a bad count cannot ask for up to 65535 reports.
    if (n > kMaxPointersPerFrame) return in.fail("too many pointer reports in one frame", start);
    f.focus = static_cast<FocusChange>(focus);
    f.pointers.resize(n);
    for (PointerReport& p : f.pointers) {
        std::size_t at = in.offset();
        std::uint8_t kind = in.u8();
        p.pointerId = static_cast<std::int32_t>(in.u32());
        p.position = {in.f32(), in.f32()};
        if (!in.ok()) return;
        // The raw byte is checked before it becomes a Kind, since describeReplay uses the kind as
        // an index into a table of three names.
        if (kind > PointerReport::Up) return in.fail("unknown pointer report kind " + std::to_string(kind), at);
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) return in.fail("pointer off any screen", at);
        p.kind = static_cast<PointerReport::Kind>(kind);
    }
}

}   // namespace

// ===================================================================================================== encoder

/// Collapses runs of identical quiet frames into repeat records; shared by the file writer and encodeReplay.
class ReplayEncoder {
public:
    /// Appends the records that are complete to `out`.
    void add(std::string& out, const ControlFrame& f) {
        // Only a frame without pointer reports or focus change may be repeated; repeating a finger
        // going down, for example, would press again on every copy. Frames A A A B therefore come
        // out as frame A, repeat 2, frame B.
        bool quiet = f.pointers.empty() && f.focus == FocusChange::None;
        // The limit keeps the count within the record's 32 bits; a run that reaches it is flushed
        // and goes on with a full frame.
        if (last_ && quiet && *last_ == f && repeats_ < UINT32_MAX) {
            ++repeats_;
            return;
        }
        // The pending repeat refers to the frame before it, so it has to go out ahead of the new
        // one.
        flush(out);
        putFrame(out, f);
        if (quiet) {
            last_ = f;
        } else {
            last_.reset();   // a frame with reports happens once; the next one is written in full
        }
    }
    // Leaves last_ in place: after an early flush the next equal frame starts a new repeat, which
    // is valid because the decoder's latest frame is still the same one.
    void flush(std::string& out) {
        if (repeats_ == 0) return;
        putU8(out, kTagRepeat);
        putU32(out, repeats_);
        repeats_ = 0;
    }

private:
    // The last frame written in full, if it was quiet; empty at the start and after a frame with
    // reports or a focus change.
    std::optional<ControlFrame> last_;
    // How many copies of last_ have been taken in but not yet written.
    std::uint32_t repeats_ = 0;
};

// Ends with the end mark whatever replay.complete says, so a replay that was cut short reads back
// as complete once it is encoded again.
std::string encodeReplay(const Replay& replay) {
    std::string out;
    putHeader(out, replay.header);
    ReplayEncoder enc;
    for (const ControlFrame& f : replay.frames) enc.add(out, f);
    enc.flush(out);
    putU8(out, kTagEnd);
    return out;
}

std::optional<Replay> decodeReplay(const std::string& bytes, std::string& error) {
    // Needed before the cursor is used, which takes a text left over from an earlier call for a
    // failure of its own.
    error.clear();
    Cursor in(bytes, error);
    const char* magic = nullptr;
    if (bytes.size() < 4 || !in.take(4, magic) || std::memcmp(magic, kReplayMagic, 4) != 0) {
        error = "not a replay file (no \"TVXR\" mark at the start)";
        return std::nullopt;
    }
    std::uint16_t version = in.u16();
    // Checked before any other field, because another version may lay out the rest differently. If
    // the version itself is cut off, the cursor's own message stands and is returned further down.
    if (in.ok() && version != kReplayVersion) {
        error = "replay version " + std::to_string(version) + " is not supported (this game reads version " +
                std::to_string(kReplayVersion) + ")";
        return std::nullopt;
    }
    Replay r;
    r.header.seed = in.uint(8);
    std::size_t dateAt = in.offset();
    std::uint8_t hasToday = in.u8();
    Date d{static_cast<std::int16_t>(in.u16()), in.u8(), in.u8()};
    if (in.ok() && hasToday > 1) in.fail("bad date flag", dateAt);
    if (in.ok() && hasToday) {
        // Month and day are padded to two digits to form the text parseDate takes: 2026, 6, 15
        // becomes "2026-06-15". The parse serves only as a check; the numbers read are what is
        // kept.
        if (!Clock::parseDate(std::to_string(d.year) + "-" + (d.month < 10 ? "0" : "") + std::to_string(d.month) + "-" +
                              (d.day < 10 ? "0" : "") + std::to_string(d.day))) {
            in.fail("impossible date", dateAt);
        }
        r.header.today = d;
    }
    std::size_t nameAt = in.offset();
    std::uint16_t nameLength = in.u16();
    const char* name = nullptr;
    // Tested before the name is taken: after this failure take() does nothing, so an overlong name
    // is never copied.
    if (in.ok() && nameLength > kMaxSceneName) in.fail("first scene name too long", nameAt);
    if (in.take(nameLength, name)) r.header.firstScene.assign(name, nameLength);
    if (in.ok() && r.header.firstScene.empty()) in.fail("no first scene", nameAt);

    bool ended = false;
    // A file that stops between two records leaves this loop without an error and with ended still
    // false; one that stops inside a record fails in take() and yields no replay at all.
    while (in.ok() && !in.atEnd()) {
        std::size_t at = in.offset();
        std::uint8_t tag = in.u8();
        if (tag == kTagEnd) {
            ended = true;
            break;
        }
        if (tag == kTagFrame) {
            ControlFrame f;
            readFrame(in, f);
            if (!in.ok()) break;
            if (r.frames.size() >= kMaxReplayFrames) {
                in.fail("replay longer than four hours", at);
                break;
            }
            r.frames.push_back(std::move(f));
        } else if (tag == kTagRepeat) {
            std::uint32_t n = in.u32();
            if (!in.ok()) break;
            // A repeat copies the latest frame, so there must be one and it must be quiet, the
            // same rule ReplayEncoder::add writes by.
            if (r.frames.empty() || !r.frames.back().pointers.empty() || r.frames.back().focus != FocusChange::None) {
                // The frame count never exceeds the limit, so the subtraction below cannot wrap.
                // With 863,990 of the 864,000 frames present, a repeat of 10 fits and one of 11 is
                // refused. Without this test a record of five bytes could ask for billions of
                // frames.
                in.fail("repeat record after no repeatable frame", at);
            } else if (n == 0 || n > kMaxReplayFrames - r.frames.size()) {
                in.fail(n == 0 ? "empty repeat record" : "replay longer than four hours", at);
            } else {
                // The explicit copy keeps the value apart from the vector, whose storage may move
                // as it grows.
                r.frames.insert(r.frames.end(), n, ControlFrame(r.frames.back()));
            }
        } else {
            in.fail("unknown record " + std::to_string(tag), at);
        }
    }
    if (!in.ok()) return std::nullopt;
    if (ended && !in.atEnd()) {
        error = "bytes after the end mark at byte " + std::to_string(in.offset());
        return std::nullopt;
    }
    r.complete = ended;
    return r;
}

std::optional<Replay> readReplayFile(const std::filesystem::path& file, std::string& error) {
    // A folder, a FIFO or a huge file in its place is refused with a line, never waited on or thrown about.
    const store::FileRead read = store::readStoreFile(file, kMaxReplayFileBytes);
    if (read.status != store::ReadStatus::Ok) {
        error = "cannot read replay: " + read.error;
        return std::nullopt;
    }
    const std::string bytes(read.bytes.begin(), read.bytes.end());
    auto r = decodeReplay(bytes, error);
    if (!r) error = file.string() + ": " + error;
    return r;
}

// ====================================================================================================== writer

ReplayWriter::ReplayWriter() = default;

// Discards the result of finish(); a caller that wants to know whether the disk took everything
// has to call finish() first. Defined here because the header only declares ReplayEncoder, and
// unique_ptr needs the whole type to delete it.
ReplayWriter::~ReplayWriter() { finish(); }

// Closes a recording still running first, end mark included. True means that the file could be
// opened; a failed write, even of the header, shows up in the result of finish().
bool ReplayWriter::open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error) {
    finish();
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write replay " + file.string();
        return false;
    }
    std::string bytes;
    putHeader(bytes, header);
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A new encoder per file: a remembered frame from the previous recording would let this one
    // begin with a repeat that has nothing before it.
    encoder_ = std::make_unique<ReplayEncoder>();
    heldSeconds_ = 0.0;
    return true;
}

void ReplayWriter::write(const ControlFrame& frame) {
    if (!out_.is_open()) return;
    std::string bytes;
    encoder_->add(bytes, frame);
    // A run of equal frames is held back to be written as one repeat; a crash would lose it all, so the run so
    // far is written at least once a second of play (the next equal frames start a repeat of their own).
    heldSeconds_ = bytes.empty() ? heldSeconds_ + static_cast<double>(frame.dt) : 0.0;
    // At 1/60 s per frame, a long still run puts out one repeat of about 60 frames each second
    // instead of growing unseen in memory.
    if (heldSeconds_ >= kMaxHeldSeconds) {
        encoder_->flush(bytes);
        heldSeconds_ = 0.0;
    }
    if (!bytes.empty()) {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();   // a play that crashes keeps its frames up to here
    }
}

// The held run goes out before the end mark, since the decoder refuses bytes after it. With
// nothing open it returns true, so a second call does no harm.
bool ReplayWriter::finish() {
    if (!out_.is_open()) return true;
    std::string bytes;
    encoder_->flush(bytes);
    putU8(bytes, kTagEnd);
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.flush();
    // Stream errors stick, so this also catches a write that failed earlier in the play. It is
    // read before close() and covers what was flushed up to here.
    bool good = out_.good();
    out_.close();
    encoder_.reset();
    return good;
}

}   // namespace platform
