// Ogg Vorbis for the game's sounds: decoding with libvorbisfile, encoding (tools, tests) with libvorbisenc.
#include <algorithm>
#include <cstring>

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

// Bigger than any sound the game ships; a larger file is a mistake, not a jingle.
constexpr std::uintmax_t kMaxOggBytes = 16u << 20;
// Decoded, a clip of more than ten minutes of stereo is not a sound of this game.
constexpr std::int64_t kMaxFrames = std::int64_t(48000) * 600;

/// libvorbisfile reads through these from bytes in memory.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    // Never exceeds bytes.size(): reads stop at the end and seeks past it are refused, so the
    // subtraction in readMemory cannot wrap.
    std::size_t at = 0;
};

// Follows fread: the count returned falls short near the end of the data, and 0 tells the library
// there is no more.
std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& m = *static_cast<MemoryStream*>(source);
    const std::size_t want = size * count;
    const std::size_t n = std::min(want, m.bytes.size() - m.at);
    if (n) std::memcpy(into, m.bytes.data() + m.at, n);   // an empty clip has no bytes to point at
    m.at += n;
    return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<MemoryStream*>(source);
    std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? std::int64_t(m.at) : std::int64_t(m.bytes.size());
    std::int64_t to = base + offset;
    // The end itself is a valid target, since the library seeks there to measure the stream: on
    // 1000 bytes, offset 0 from SEEK_END gives 1000, while offset 1 returns -1 and leaves `at`
    // alone.
    if (to < 0 || to > std::int64_t(m.bytes.size())) return -1;
    m.at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

}   // namespace

std::shared_ptr<AudioClip> AudioClip::fromOgg(std::string name, const std::filesystem::path& file, std::string& error) {
    auto bytes = readSoundFile(file, kMaxOggBytes, error);
    if (!bytes) return nullptr;
    auto clip = fromOggBytes(std::move(name), *bytes, file.string(), error);
    // Set here because fromOggBytes gets the path only as text for its messages.
    if (clip) clip->file = file;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromOggBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   const std::string& origin, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "sound file " + origin + " cannot be played: " + why;
        return nullptr;
    };
    MemoryStream stream{bytes, 0};
    OggVorbis_File vf;
    // No close callback: the bytes belong to the caller, so ov_clear has nothing to close.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) return fail("it is not an Ogg Vorbis file");
    // Made only after a successful open, as a failed one leaves nothing to clear. From here every
    // return frees the decoder, and `stream`, declared earlier, outlives it.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2) return fail("only mono and stereo sounds are played");
    if (info->rate <= 0 || info->rate > 384000) return fail("its sample rate is out of range");
    // One stream of one format: chained streams of another format would need a second clip.
    if (ov_streams(&vf) != 1) return fail("it chains several streams");
    const int channels = info->channels;
    std::vector<float> samples;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total is only a hint for reserving, capped so that a huge claimed length cannot ask for
    // huge memory; the loop below counts the frames really decoded.
    if (total > 0) samples.reserve(static_cast<std::size_t>(std::min<ogg_int64_t>(total, kMaxFrames)) * channels);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) return fail("its data is damaged");
        if (std::int64_t(samples.size() / channels) + frames > kMaxFrames) return fail("it is longer than ten minutes");
        for (long f = 0; f < frames; ++f) {
            // The library hands out one array per channel, while a clip holds its samples
            // interleaved. Lossy decoding can overshoot the original peaks, hence the clamp.
            for (int ch = 0; ch < channels; ++ch) samples.push_back(std::clamp(pcm[ch][f], -1.0f, 1.0f));
        }
    }
    // The checks above meet what create() asserts: a positive rate, one or two channels and whole
    // frames.
    return create(std::move(name), static_cast<int>(info->rate), channels, std::move(samples));
}

std::vector<std::uint8_t> encodeOggVorbis(int sampleRate, int channels, std::span<const float> samples, float quality,
                                          int serial) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);   // a fixed serial: the same samples give the same bytes

    auto append = [&](const ogg_page& page) {
        // Copied at once, because the page's memory belongs to the ogg stream and is reused by
        // later calls.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    // The three headers go first and in this order, since a decoder needs them before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(page);   // the headers stand on pages of their own

    // A partial last frame is dropped: 5 stereo samples make 2 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 1024;
    // 2500 frames go in as 1024, 1024 and 452, then a round with n = 0 tells the encoder that the
    // sound is over. That round still drains the blocks held back until then, so the break stands
    // after the inner loops.
    for (std::size_t at = 0;; at += kChunk) {
        const std::size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t f = 0; f < n; ++f) {
                for (int ch = 0; ch < channels; ++ch) buffer[ch][f] = samples[(at + f) * channels + ch];
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));   // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) append(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    // Taken down in reverse order of setup: the block refers to the dsp state and that to `vi`, so
    // `vi` goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}   // namespace platform
