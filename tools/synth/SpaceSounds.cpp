// Space's music and effects. Out among the stars the chip voices of the Valley give way to sine bells, slow
// pads and long echoes: glassy, airy and far away, in D minor with open, unresolved chords.
#include <cmath>
#include <iterator>

#include "Sounds.h"

namespace synth {

namespace {

/// A soft sine note with a faint octave-and-a-fifth partial: the glass bell the Space sounds are made of.
void bell(Buffer& b, double start, double length, double hz, float gain, double decay, bool grow = true) {
    Voice body{Wave::Sine, hz, 0, gain};
    body.env = {0.003, decay, 0.0f, 0.05};
    addNote(b, start, length, body, grow);
    Voice partial{Wave::Sine, hz * 2.76, 0, gain * 0.22f};   // inharmonic, as a struck bar rings
    partial.env = {0.002, decay * 0.4, 0.0f, 0.03};
    addNote(b, start, length * 0.6, partial, grow);
}

/// A pad chord: each tone twice, a few cents apart, slowly swelling and fading within the bar.
void pad(Buffer& b, double start, double length, const int* tones, int n, float gain) {
    for (int i = 0; i < n; ++i) {
        for (double cents : {-6.0, 6.0}) {
            Voice v{Wave::Triangle, midiHz(tones[i] + cents / 100.0), 0, gain};
            v.env = {length * 0.35, length * 0.2, 0.7f, length * 0.35};
            v.vibratoHz = 0.4 + 0.1 * i;
            v.vibratoCents = 4;
            addNote(b, start, length, v, false);
        }
    }
}

struct SpaceChord {
    int tones[4];
    int root;
};

// D minor, kept open: the minor ninth, the flat sixth's major seventh, the fourth's ninth, the fifth suspended.
constexpr SpaceChord kDm9{{62, 65, 69, 76}, 38}, kBbMaj7{{58, 62, 65, 69}, 34}, kGm9{{55, 58, 62, 69}, 43},
    kAsus{{57, 62, 64, 67}, 45}, kFMaj7{{53, 57, 60, 64}, 41}, kCadd9{{60, 62, 67, 72}, 36};

/// One step of the lead: length in beats, MIDI pitch (0 rests).
struct Tone {
    double beats;
    int pitch;
};

}   // namespace

// Space: twelve slow bars. Four of bells and pads alone, then the bass's pulse, soft drums and a lead that
// glides like a theremin; the long echo wraps round so the loop has no seam.
Buffer makeSpaceMusic() {
    const SpaceChord chords[] = {kDm9,   kBbMaj7, kGm9, kAsus,   kDm9,   kBbMaj7,
                                 kFMaj7, kAsus,   kGm9, kBbMaj7, kCadd9, kAsus};
    constexpr int kBars = static_cast<int>(std::size(chords));
    const double spb = 60.0 / 108;
    Buffer b(kBars * 4 * spb);

    const int arpOrder[8] = {0, 2, 1, 3, 2, 0, 3, 1};
    Voice bass{Wave::Sine, 0, 0, 0.34f};
    bass.env = {0.01, 0.25, 0.5f, 0.06};
    Voice kick{Wave::Sine, 110, 38, 0.5f};
    kick.env = {0.002, 0.22, 0.0f, 0.02};
    Voice hat{Wave::Noise, 11000, 0, 0.03f};
    hat.env = {0.001, 0.04, 0.0f, 0.01};
    Voice swish{Wave::Noise, 4000, 1500, 0.07f};
    swish.env = {0.05, 0.2, 0.2f, 0.1};
    for (int bar = 0; bar < kBars; ++bar) {
        const SpaceChord& c = chords[bar];
        const double at = bar * 4.0;
        pad(b, at * spb, 4 * spb, c.tones, 4, 0.028f);
        for (int i = 0; i < 8; ++i) {
            const int pitch = c.tones[arpOrder[i]] + 12;
            bell(b, (at + i * 0.5) * spb, 0.48 * spb, midiHz(pitch), i % 2 ? 0.05f : 0.07f, 0.35, false);
        }
        if (bar < 4) continue;
        // The pulse: the root on the beat and its fifth pushing the off-beat before the third beat.
        const double pulse[][2] = {{0, 0}, {1.5, 7}, {2, 0}, {3, 12}, {3.5, 7}};
        for (const auto& p : pulse) {
            bass.freq = midiHz(c.root + p[1]);
            addNote(b, (at + p[0]) * spb, 0.45 * spb, bass, false);
        }
        addNote(b, at * spb, 0.3, kick, false);
        addNote(b, (at + 2.5) * spb, 0.3, kick, false);
        addNote(b, (at + 2) * spb, 0.35, swish, false, 400 + bar);
        for (int i = 0; i < 16; ++i) {
            if (i % 4 == 2 || i % 2 == 1) addNote(b, (at + i * 0.25) * spb, 0.05, hat, false, 500 + i);
        }
    }

    // The lead enters with the drums: long glides up and a falling answer, over the second eight bars.
    const Tone lead[] = {
        {1.5, 74}, {0.5, 76}, {2, 77},            // Dm9
        {1, 74},   {1, 77},   {2, 81},            // Bbmaj7
        {3, 79},   {1, 77},                       // Fmaj7
        {2, 76},   {1, 74},   {1, 73},            // Asus, leaning on the seventh
        {1.5, 74}, {0.5, 77}, {1, 81}, {1, 86},   // Gm9
        {3, 84},   {1, 81},                       // Bbmaj7
        {1, 79},   {1, 76},   {2, 74},            // Cadd9
        {4, 0},                                   // Asus: the lead rests, the bells lead back to the top
    };
    Voice theremin{Wave::Sine, 0, 0, 0.13f};
    theremin.env = {0.08, 0.2, 0.8f, 0.15};
    theremin.vibratoHz = 5.5;
    theremin.vibratoCents = 22;
    Voice edge{Wave::Triangle, 0, 0, 0.04f};   // a little body an octave down, so the line cuts through the pads
    edge.env = theremin.env;
    double beat = 16;
    int previous = 0;
    for (const Tone& t : lead) {
        if (t.pitch > 0) {
            // Each note starts a quarter-tone under its pitch when it climbs, and slides up into it.
            theremin.freq = midiHz(t.pitch - (previous && t.pitch > previous ? 0.5 : 0.0));
            theremin.freqEnd = midiHz(t.pitch);
            addNote(b, beat * spb, t.beats * spb * 0.97, theremin, false);
            edge.freq = midiHz(t.pitch - 12);
            addNote(b, beat * spb, t.beats * spb * 0.97, edge, false);
            previous = t.pitch;
        }
        beat += t.beats;
    }
    echo(b, spb * 0.75, 0.45f, 0.4f, true);
    b.normalise(0.6f);
    return b;
}

// A coin out in space: two glass bells a fifth apart, the second ringing on in the echo.
Buffer makeSpaceCoin() {
    Buffer b;
    bell(b, 0.0, 0.12, midiHz(86), 0.4f, 0.1);
    bell(b, 0.06, 0.4, midiHz(93), 0.45f, 0.3);
    Voice glint{Wave::Sine, midiHz(98), midiHz(105), 0.08f};
    glint.env = {0.01, 0.15, 0.0f, 0.02};
    addNote(b, 0.06, 0.18, glint);
    echo(b, 0.11, 0.35f, 0.45f);
    b.normalise(0.8f);
    b.fadeTail(0.04);
    return b;
}

// A checkpoint beacon: a whole-tone run of bells climbing into a held, shimmering chord.
Buffer makeSpaceCheckpoint() {
    Buffer b;
    const int run[] = {74, 76, 78, 80, 86};
    for (int i = 0; i < 5; ++i) bell(b, i * 0.06, 0.35, midiHz(run[i]), 0.3f, 0.25);
    for (int n : {74, 81, 86}) {
        Voice hold{Wave::Sine, midiHz(n), 0, 0.1f};
        hold.env = {0.05, 0.2, 0.6f, 0.25};
        hold.vibratoHz = 6;
        hold.vibratoCents = 12;
        addNote(b, 0.3, 0.55, hold);
    }
    echo(b, 0.13, 0.35f, 0.4f);
    b.normalise(0.8f);
    b.fadeTail(0.06);
    return b;
}

// A drone's pair of shots in space: two thin sine "pews" falling fast, ringing in a short metallic echo.
Buffer makeSpaceLaser() {
    Buffer b;
    for (int gun = 0; gun < 2; ++gun) {
        Voice pew{Wave::Sine, 3200, 420, 0.45f};
        pew.env = {0.001, 0.1, 0.1f, 0.03};
        addNote(b, gun * 0.05, 0.15, pew);
        Voice buzz{Wave::Square, 1600, 210, 0.06f, 0.15f};
        buzz.env = {0.001, 0.08, 0.0f, 0.02};
        addNote(b, gun * 0.05, 0.1, buzz);
    }
    echo(b, 0.035, 0.4f, 0.35f);
    b.normalise(0.6f);
    b.fadeTail(0.02);
    return b;
}

// A shot striking the ball, or the gravity turning: a hollow electric thump with a falling ring.
Buffer makeSpaceHit() {
    Buffer b;
    Voice thump{Wave::Sine, 220, 60, 0.6f};
    thump.env = {0.002, 0.14, 0.0f, 0.02};
    addNote(b, 0.0, 0.18, thump);
    Voice ring{Wave::Sine, 1400, 700, 0.22f};
    ring.env = {0.002, 0.2, 0.1f, 0.05};
    ring.vibratoHz = 30;
    ring.vibratoCents = 60;
    addNote(b, 0.0, 0.28, ring);
    Voice crackle{Wave::Noise, 6000, 2500, 0.1f};
    crackle.env = {0.001, 0.08, 0.0f, 0.02};
    addNote(b, 0.0, 0.1, crackle, true, 31);
    echo(b, 0.07, 0.3f, 0.3f);
    b.normalise(0.8f);
    b.fadeTail(0.03);
    return b;
}

}   // namespace synth
