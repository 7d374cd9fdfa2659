// The few building blocks the sound synthesiser needs: a mono buffer, band-limited-enough oscillators, an
// envelope, seeded noise and two simple filters. Everything is deterministic: the same build writes the
// same bytes, so regenerating the sounds leaves git quiet.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// Samples in [-1, 1] at kRate; grows as sounds are added past its end.
class Buffer {
public:
    explicit Buffer(double seconds = 0) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    /// Adds `v` at sample `i`, growing the buffer when `grow` (sounds), dropping it otherwise (loops).
    void add(std::size_t i, float v, bool grow = true) {
        if (i >= samples_.size()) {
            if (!grow) return;
            samples_.resize(i + 1, 0.0f);
        }
        samples_[i] += v;
    }
    /// Scales so the loudest sample is `peak`, then rounds the edges off with a soft limiter.
    void normalise(float peak);
    /// Fades the last `seconds` to silence (sound effects end without a click).
    void fadeTail(double seconds);

private:
    std::vector<float> samples_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay to `sustain`, hold, release over the last `release` seconds of the note.
struct Envelope {
    double attack = 0.005, decay = 0.05;
    float sustain = 0.7f;
    double release = 0.05;
    /// Level at time `t` of a note lasting `length` seconds.
    float at(double t, double length) const;
};

/// One note: a waveform sweeping exponentially from `freq` to `freqEnd` (0: no sweep).
struct Voice {
    Voice(Wave w = Wave::Square, double f = 440, double fEnd = 0, float g = 0.3f, float d = 0.5f)
        : wave(w), freq(f), freqEnd(fEnd), gain(g), duty(d) {}
    Wave wave = Wave::Square;
    double freq = 440, freqEnd = 0;
    float gain = 0.3f;
    float duty = 0.5f;   // square waves
    double vibratoHz = 0, vibratoCents = 0;
    Envelope env;
};

/// Deterministic white noise (a 32-bit LCG), so effects with hiss are byte-stable.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 12345) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

/// Adds one note of `length` seconds at `start` seconds. `grow` as in Buffer::add.
void addNote(Buffer& out, double start, double length, const Voice& v, bool grow = true, std::uint32_t seed = 1);

/// One-pole low-pass with a cutoff that may move over the sound: cutoff(t) in Hz, t in seconds.
template <class Cutoff>
void lowPass(std::vector<float>& s, std::size_t from, std::size_t to, Cutoff cutoff) {
    float y = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        const double t = static_cast<double>(i - from) / kRate;
        const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff(t) / kRate));
        y += a * (s[i] - y);
        s[i] = y;
    }
}

/// Feedback echo: `delay` seconds, each repeat `feedback` times the last. A loop (wrap) feeds its tail
/// back into its start so it repeats without a seam.
void echo(Buffer& b, double delay, float feedback, float mix, bool wrap = false);

/// Frequency of a MIDI note number (69 is A4, 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}   // namespace synth
