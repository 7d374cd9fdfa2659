/*
 * Turns WAV data into clips of float samples and writes float samples back out as 16-bit WAV.
 * Reading runs from fromWav() through readSoundFile(), which limits the size, to fromWavBytes(),
 * which walks the chunks, has readFormat() check the format, and hands the converted samples to
 * create(). Bad input gives an empty result and a message in `error`, whereas create() asserts on
 * bad arguments, so the parser must check everything before calling it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Bigger than any sound the game ships; a larger file is a mistake, not a jingle.
constexpr std::uintmax_t kMaxWavBytes = 64u << 20;
constexpr int kMaxSampleRate = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened to unsigned before shifting; a top byte of 0x80 or more shifted by 24 as an
// int would reach the sign bit. The bytes 44 AC 00 00 give 44100.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
// Reads four bytes unconditionally, so the caller must know they are there.
bool tagIs(const std::uint8_t* p, const char* tag) { return std::equal(p, p + 4, tag); }

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Checks a "fmt " chunk; empty string when it describes PCM we can play.
std::string readFormat(const std::uint8_t* p, std::uint32_t size, Format& f) {
    if (size < 16) return "its format chunk is too short";
    std::uint16_t tag = le16(p);
    f.channels = le16(p + 2);
    // Capped before the cast so that a huge rate cannot turn negative; the range check below then
    // refuses it.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(le32(p + 4), INT32_MAX));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return "its extensible format chunk is too short";
        tag = le16(p + 24);
    }
    if (tag != kFormatPcm) return "it is not uncompressed PCM (format " + std::to_string(tag) + ")";
    if (f.bits != 8 && f.bits != 16) return "it has " + std::to_string(f.bits) + "-bit samples (8 or 16 expected)";
    if (f.channels != 1 && f.channels != 2)
        return "it has " + std::to_string(f.channels) + " channels (1 or 2 expected)";
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate)
        return "it has a sample rate of " + std::to_string(f.sampleRate);
    // Stereo at 16 bits must give 2 * 16 / 8 = 4. The sample loop relies on this match: it makes
    // the block size nonzero for the division and keeps the reads inside the data chunk.
    if (f.blockAlign != f.channels * f.bits / 8) return "its block size does not match its channels and sample size";
    return {};
}

}   // namespace

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(samples.size() % static_cast<std::size_t>(channels) == 0 && "samples must fill whole frames");
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = sampleRate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds, int sampleRate) {
    // Half a second at 44100 Hz gives 22050 frames; a negative length gives an empty clip.
    auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    return create(std::move(name), sampleRate, 1, std::vector<float>(frames, 0.0f));
}

std::optional<std::vector<std::uint8_t>> AudioClip::readSoundFile(const std::filesystem::path& file,
                                                                  std::uintmax_t maxBytes, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot open sound file " + file.string();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = "sound file " + file.string() + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read sound file " + file.string();
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string name, const std::filesystem::path& file, std::string& error) {
    auto bytes = readSoundFile(file, kMaxWavBytes, error);
    if (!bytes) return nullptr;
    auto clip = fromWavBytes(std::move(name), *bytes, file.string(), error);
    if (clip) clip->file = file;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   const std::string& origin, std::string& error) {
    // Returns nullptr so that each refusal can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = "sound file " + origin + " cannot be played: " + why;
        return nullptr;
    };
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        return fail("it is not a RIFF/WAVE file");
    }
    // The RIFF length is often wrong in files from simple tools; the chunks themselves are checked instead.
    std::size_t at = 12;
    Format fmt;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t size = le32(chunk + 4);
        std::size_t body = at + 8;
        // Compared with the bytes that remain, not by adding size to body, so a huge size cannot
        // wrap around. The loop condition guarantees that body is within the buffer, so the
        // subtraction cannot wrap either.
        if (size > bytes.size() - body) {
            return fail(std::string("its \"") + std::string(chunk, chunk + 4) +
                        "\" chunk runs past the end of the file");
        }
        if (tagIs(chunk, "fmt ")) {
            if (std::string why = readFormat(bytes.data() + body, size, fmt); !why.empty()) return fail(why);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) return fail("its sound data comes before its format chunk");
            const std::uint8_t* p = bytes.data() + body;
            // A partial last frame (a truncated writer) is dropped rather than refusing the sound.
            std::size_t frameCount = size / static_cast<std::size_t>(fmt.blockAlign);
            // Ten data bytes of 16-bit stereo make 10 / 4 = 2 frames, so 4 samples are read from
            // the first 8 bytes.
            std::vector<float> samples(frameCount * static_cast<std::size_t>(fmt.channels));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about
                // 0.992. 16-bit samples are signed, and the cast through int16_t restores the
                // sign: -32768 becomes -1.
                samples[i] = fmt.bits == 8 ? (static_cast<float>(p[i]) - 128.0f) / 128.0f
                                           : static_cast<float>(static_cast<std::int16_t>(le16(p + 2 * i))) / 32768.0f;
            }
            // The first data chunk settles the result; anything after it is not looked at.
            return create(std::move(name), fmt.sampleRate, fmt.channels, std::move(samples));
        }
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. If the padding byte is absent at the end
        // of the file, `at` lands past the end and the loop stops.
        at = body + size + (size & 1u);   // chunks are padded to an even length
    }
    return fail(haveFormat ? "it has no sound data chunk" : "it has no format chunk");
}

// Writes a 44-byte header and then the samples, which are expected interleaved and in whole
// frames; neither that nor the channel count is checked here.
std::vector<std::uint8_t> encodeWav16(int sampleRate, int channels, std::span<const float> samples) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    putTag(out, "RIFF");
    // The RIFF length leaves out its own tag and length field, hence 44 - 8 = 36 plus the data.
    // Two samples give 4 data bytes, a length of 40 and 48 bytes in all.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp, a sample beyond full scale would not fit 16 bits and would wrap to
        // the opposite sign. Scaling by 32767 lets +1 fit and sends -1 to -32767; fromWavBytes()
        // divides by 32768, so full scale reads back very slightly quieter.
        float c = std::clamp(s, -1.0f, 1.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}   // namespace platform
