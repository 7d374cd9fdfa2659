/*
 * Builds notes sample by sample in a mono buffer, then shapes the mix. addNote runs one
 * oscillator, scales it by the voice's gain and Envelope::at, and sums it in, so overlapping notes
 * can exceed full scale. The sounds therefore call echo first and normalise after it, and the
 * effects finish with fadeTail.
 */
#include "Dsp.h"

#include <algorithm>

namespace synth {

void Buffer::normalise(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer stops here, before the division by loudest.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    // tanh keeps the shape below about 0.5 and softens only the few peaks above it.
    const float drive = 1.2f;
    // The loudest sample enters tanh as drive * peak, so dividing by norm lands it back on peak.
    const float norm = std::tanh(drive * peak);
    for (float& s : samples_) s = std::tanh(drive * s * k) / norm * peak;
}

void Buffer::fadeTail(double seconds) {
    const std::size_t n = std::min(samples_.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        // i counts back from the end: the last sample is multiplied by 0, earlier ones by nearly
        // 1.
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

float Envelope::at(double t, double length) const {
    if (t < 0 || t >= length) return 0;
    float level;
    if (t < attack) {
        level = static_cast<float>(t / attack);
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * static_cast<float>((t - attack) / decay);
    } else {
        level = sustain;
    }
    const double untilEnd = length - t;
    // Multiplying, not replacing, keeps the level free of jumps when release overlaps attack or
    // decay.
    if (untilEnd < release) level *= static_cast<float>(untilEnd / release);
    return level;
}

void addNote(Buffer& out, double start, double length, const Voice& v, bool grow, std::uint32_t seed) {
    Noise noise(seed);
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    float held = 0;   // noise is held per "cycle" so its pitch follows freq, like a chip's noise channel
    // Starting at 1 makes the first sample draw a noise value.
    double noisePhase = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = v.freq;
        // Equal times give equal ratios: 110 to 48 Hz passes about 72.7 Hz halfway.
        if (v.freqEnd > 0) f = v.freq * std::pow(v.freqEnd / v.freq, t / length);
        if (v.vibratoHz > 0) f *= std::pow(2.0, v.vibratoCents / 1200.0 * std::sin(2 * kPi * v.vibratoHz * t));
        // Phase is accumulated because f changes; computing it as f * t would bend the pitch
        // wrongly.
        phase += f / kRate;
        phase -= std::floor(phase);
        float s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = static_cast<float>(std::sin(2 * kPi * phase));
                break;
            // Centred on zero whatever the duty: a narrow pulse would otherwise push the speaker off its rest.
            case Wave::Square:
                // At duty 0.25 the levels are 1.5 and -0.5, which average to zero over a cycle.
                s = (phase < v.duty ? 1.0f : -1.0f) - (2.0f * v.duty - 1.0f);
                break;
            case Wave::Triangle:
                s = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
                break;
            case Wave::Saw:
                s = static_cast<float>(2 * phase - 1);
                break;
            case Wave::Noise:
                noisePhase += f / kRate;
                if (noisePhase >= 1) {
                    noisePhase -= std::floor(noisePhase);
                    held = noise.next();
                }
                s = held;
                break;
        }
        out.add(first + i, s * v.gain * v.env.at(t, length), grow);
    }
}

void echo(Buffer& b, double delay, float feedback, float mix, bool wrap) {
    std::vector<float>& s = b.samples();
    const std::size_t d = static_cast<std::size_t>(delay * kRate);
    if (d == 0 || s.empty()) return;
    std::vector<float> wet(s.size(), 0.0f);
    // Two passes round a loop let the echoes of its end reach its beginning.
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            std::size_t from;
            if (i >= d) {
                from = i - d;
            } else if (wrap) {
                from = s.size() + i - d;
            } else {
                continue;
            }
            // wet[from] carries earlier repeats, so feedback 0.42 gives 0.42, then about 0.18.
            // Assigning rather than adding keeps the second pass from doubling the echoes.
            wet[i] = (s[from] + wet[from]) * feedback;
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix;
}

}   // namespace synth
