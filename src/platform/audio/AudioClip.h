// Audio clips: named sounds read from content/sounds/<name>.ogg (Ogg Vorbis; a <name>.wav is read when there
// is no .ogg). The same name gives the same clip object, so clips compare by identity
// (`soundEffectPlayer->clip == levelSuccessClip`). A sound file is decoded once per process: a new game, or
// a cleared asset cache, gets the same clip again while the file is unchanged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    static constexpr const char* kAssetKind = "clip";

    std::string name;
    std::filesystem::path file;   // empty for clips made in code
    int sampleRate = 44100;       // frames per second
    int channels = 1;             // 1 mono, 2 stereo
    std::vector<float> samples;   // interleaved, in [-1, 1]

    /// Frames (one sample per channel each).
    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    /// Seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

    /// A clip made in code (tests, generated sounds); not in the asset cache. `samples` interleaved.
    /// Asserts on a rate <= 0, a channel count other than 1 or 2, or a sample count not a multiple of it.
    static std::shared_ptr<AudioClip> create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples);
    /// A silent mono clip of `seconds` (rounded to whole frames) at `sampleRate`.
    static std::shared_ptr<AudioClip> silence(std::string name, double seconds, int sampleRate = 8000);

    /// The whole of a sound file of at most `maxBytes`, or nothing with `error` saying what was wrong with it.
    static std::optional<std::vector<std::uint8_t>> readSoundFile(const std::filesystem::path& file,
                                                                  std::uintmax_t maxBytes, std::string& error);
    /// Reads a RIFF/WAVE file of uncompressed PCM, 8- or 16-bit, mono or stereo, any rate. Nothing (with `error`
    /// naming the file and the fault) for a missing, truncated or unsupported file.
    static std::shared_ptr<AudioClip> fromWav(std::string name, const std::filesystem::path& file, std::string& error);
    /// The same from bytes already in memory; `origin` names them in the error.
    static std::shared_ptr<AudioClip> fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   const std::string& origin, std::string& error);
    /// Reads an Ogg Vorbis file, mono or stereo, any rate, decoded to floats. Nothing (with `error` naming the
    /// file and the fault) for a missing, damaged or unsupported file.
    static std::shared_ptr<AudioClip> fromOgg(std::string name, const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<AudioClip> fromOggBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   const std::string& origin, std::string& error);
};

/// A WAV file of 16-bit PCM from interleaved samples in [-1, 1] (tests and tools write their sounds with it).
std::vector<std::uint8_t> encodeWav16(int sampleRate, int channels, std::span<const float> samples);

/// An Ogg Vorbis file from interleaved samples in [-1, 1], at a quality from -0.1 (smallest) to 1 (best), in
/// one logical stream of the given serial number: the same samples always give the same bytes (the sound
/// synthesiser writes the game's sounds with it). Empty when the encoder refuses the rate or channel count.
std::vector<std::uint8_t> encodeOggVorbis(int sampleRate, int channels, std::span<const float> samples,
                                          float quality = 0.4f, int serial = 1);

}   // namespace platform
