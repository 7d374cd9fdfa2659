// The Dungeon's music and effects. Its loop is slow and low in C minor under torchlight, with the vault's own
// sounds woven in (a cold draught, water dripping somewhere, a chain that clinks), all of it ringing in a stone
// echo. Everything that runs the whole loop repeats a whole number of times in it, and the echoes and the
// draught's filter wrap round, so the loop repeats without a seam. Its coin and checkpoint ring on stone too.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Sounds.h"

namespace synth {

namespace {

constexpr double kBpm = 76;
constexpr int kBars = 8;
constexpr int kKey = -2;   // the tune and chords are written in D minor and sound in C minor

struct Step {
    double beats;
    int pitch;   // MIDI; 0 rests
};

struct Chord {
    int tones[4];   // low to high
    int root;       // the bass note
};

/// A tone held through the whole loop, its frequency nudged so that a whole number of its cycles fills the loop.
void pedal(Buffer& b, double hz, float gain, Wave wave, double swellHz) {
    const double seconds = b.seconds();
    const double f = std::round(hz * seconds) / seconds;
    const double swell = std::max(1.0, std::round(swellHz * seconds)) / seconds;
    std::vector<float>& s = b.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = f * t - std::floor(f * t);
        const double v =
            wave == Wave::Triangle ? (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase) : std::sin(2 * kPi * phase);
        s[i] += static_cast<float>(v * gain * (0.75 + 0.25 * std::sin(2 * kPi * swell * t)));
    }
}

/// The draught through the halls: low, filtered noise that swells twice a loop. The filter runs round the loop
/// twice, so its end flows into its start.
void draught(Buffer& b, float gain) {
    std::vector<float>& s = b.samples();
    Noise noise(4242);
    std::vector<float> air(s.size());
    for (float& v : air) v = noise.next();
    const double seconds = b.seconds();
    float y1 = 0, y2 = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < air.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double cutoff = 260 + 140 * std::sin(2 * kPi * 2 * t / seconds);
            const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / kRate));
            y1 += a * (air[i] - y1);
            y2 += a * (y1 - y2);   // two poles: a soft rush, no hiss
            if (pass == 1) {
                const double swell = 0.55 + 0.45 * std::sin(2 * kPi * 2 * t / seconds - kPi / 2);
                s[i] += static_cast<float>(y2 * gain * swell);
            }
        }
    }
}

/// A drop falling into a pool: a quick rising blip, then its smaller echo off the stone.
void drip(Buffer& b, double at, double pitch) {
    Voice drop{Wave::Sine, pitch, pitch * 2.2, 0.16f};
    drop.env = {0.001, 0.05, 0.0f, 0.01};
    addNote(b, at, 0.07, drop, false);
    drop.gain = 0.06f;
    addNote(b, at + 0.19, 0.07, drop, false);
}

/// A chain swinging against an iron ring: two bright, clashing partials that die away.
void clink(Buffer& b, double at) {
    for (double hz : {2350.0, 3310.0, 4870.0}) {
        Voice ring{Wave::Sine, hz, hz * 0.995, static_cast<float>(0.05 * 2350.0 / hz)};
        ring.env = {0.001, 0.35, 0.0f, 0.02};
        addNote(b, at, 0.4, ring, false);
        addNote(b, at + 0.16, 0.3, ring, false);
    }
}

}   // namespace

Buffer makeDungeonMusic() {
    const double spb = 60.0 / kBpm;
    Buffer b(kBars * 4 * spb);
    // D minor as written (C minor as heard), with a dark E-flat chord in the second half.
    constexpr Chord kDm{{50, 53, 57, 62}, 38}, kBb{{46, 50, 53, 58}, 34}, kGm{{43, 46, 50, 55}, 43},
        kA{{45, 49, 52, 57}, 45}, kEb{{46, 51, 55, 58}, 39};
    const Chord chords[kBars] = {kDm, kBb, kGm, kA, kDm, kEb, kGm, kA};

    // Under everything: the vault's hum on D and A, and the draught.
    pedal(b, midiHz(26 + kKey), 0.16f, Wave::Sine, 0.1);
    pedal(b, midiHz(33 + kKey), 0.05f, Wave::Triangle, 0.15);
    draught(b, 0.9f);

    // A harp's broken chords, plucked softly, one an eighth.
    Voice harp{Wave::Triangle, 0, 0, 0.075f};
    harp.env = {0.003, 0.5, 0.0f, 0.05};
    Voice bass{Wave::Sine, 0, 0, 0.3f};
    bass.env = {0.02, 0.6, 0.5f, 0.2};
    // A far drum, like slow steps: on the first beat and before the third.
    Voice drum{Wave::Sine, 110, 48, 0.42f};
    drum.env = {0.003, 0.35, 0.0f, 0.05};
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const double start = bar * 4.0;
        for (int i = 0; i < 8; ++i) {
            harp.freq = midiHz(c.tones[order[i]] + 12 + kKey);
            addNote(b, (start + i * 0.5) * spb, 0.9 * spb, harp, false);
        }
        bass.freq = midiHz(c.root + kKey);
        addNote(b, start * spb, 2.9 * spb, bass, false);
        bass.freq = midiHz(c.root + 7 + kKey);
        addNote(b, (start + 3) * spb, 0.95 * spb, bass, false);
        addNote(b, start * spb, 0.4, drum, false);
        addNote(b, (start + 1.5) * spb, 0.4, drum, false);
    }

    // The tune: a lone, breathy pipe, slow, a step at a time, leaning on the half steps of the minor key.
    const Step tune[] = {
        {2, 74}, {1, 72}, {1, 69},                // Dm
        {3, 70}, {1, 0},                          // Bb
        {1, 67}, {1, 70}, {2, 74},                // Gm
        {3, 73}, {1, 0},                          // A
        {1, 74}, {1, 77}, {1.5, 76}, {0.5, 74},   // Dm
        {2, 75}, {2, 70},                         // Eb
        {1, 67}, {1, 70}, {1, 69},   {1, 67},     // Gm
        {2, 69}, {2, 0},                          // A, back to the top
    };
    Voice pipe{Wave::Triangle, 0, 0, 0.17f};
    pipe.env = {0.08, 0.2, 0.75f, 0.25};
    pipe.vibratoHz = 4.5;
    pipe.vibratoCents = 14;
    double beat = 0;
    for (const Step& s : tune) {
        if (s.pitch > 0) {
            pipe.freq = midiHz(s.pitch + kKey);
            addNote(b, beat * spb, s.beats * spb * 0.97, pipe, false);
        }
        beat += s.beats;
    }

    // The vault's own sounds, at fixed, uneven times so they never fall on the beat twice alike.
    const double drips[][2] = {{1.3, 1250},  {4.9, 1480},  {7.2, 1120},  {9.8, 1390}, {13.1, 1600},
                               {15.4, 1180}, {18.7, 1330}, {21.9, 1520}, {24.0, 1210}};
    for (const auto& d : drips) drip(b, d[0], d[1]);
    clink(b, 6.1);
    clink(b, 17.3);

    // The stone: two echoes of different lengths make a small, hard room.
    echo(b, 0.29, 0.42f, 0.45f, true);
    echo(b, spb * 0.75, 0.3f, 0.3f, true);
    b.normalise(0.6f);
    return b;
}

// A coin (or a key) picked up off the flagstones: a bright clink, the little bounce after it, and the hall
// answering.
Buffer makeDungeonCoin() {
    Buffer b;
    const double partials[][3] = {{1960, 0.3, 0.22}, {2950, 0.2, 0.14}, {4390, 0.12, 0.1}};   // Hz, gain, decay
    for (int hit = 0; hit < 2; ++hit) {
        for (const auto& p : partials) {
            Voice ring{Wave::Sine, p[0] * (hit ? 1.04 : 1.0), 0, static_cast<float>(p[1] * (hit ? 0.45 : 1.0))};
            ring.env = {0.001, p[2], 0.0f, 0.01};
            addNote(b, hit * 0.07, p[2] + 0.02, ring);
        }
    }
    echo(b, 0.11, 0.35f, 0.45f);
    b.normalise(0.8f);
    b.fadeTail(0.05);
    return b;
}

// A checkpoint reached: a small bell tolls in the crypt, its hum and minor third ringing under the strike.
Buffer makeDungeonCheckpoint() {
    Buffer b;
    const double base = midiHz(67 + kKey);
    const double partials[][2] = {{0.5, 0.22}, {1.0, 0.3}, {1.19, 0.14}, {1.5, 0.1}, {2.0, 0.1}, {2.52, 0.05}};
    for (const auto& p : partials) {
        Voice bell{Wave::Sine, base * p[0], 0, static_cast<float>(p[1])};
        bell.env = {0.002, 0.7 / p[0], 0.0f, 0.05};
        addNote(b, 0.0, std::min(0.75, 0.7 / p[0] + 0.05), bell);
    }
    Voice strike{Wave::Noise, 6000, 0, 0.12f};
    strike.env = {0.001, 0.02, 0.0f, 0.005};
    addNote(b, 0.0, 0.03, strike, true, 77);
    echo(b, 0.13, 0.3f, 0.35f);
    b.normalise(0.8f);
    b.fadeTail(0.08);
    return b;
}

}   // namespace synth
