// The music loops: chip-style lead, arpeggio, bass and drums over a fixed number of bars. Nothing rings
// past the loop's end (notes are cut, echoes wrap round), so the loop repeats without a seam.
#include <iterator>
#include <vector>

#include "Sounds.h"

namespace synth {

namespace {

/// One step of a melody: its length in beats and its MIDI pitch (0 rests).
struct Step {
    double beats;
    int pitch;
};

struct Chord {
    int tones[4];   // MIDI pitches, low to high
    int root;       // the bass note
};

struct Song {
    double bpm;
    const Chord* chords;   // one per bar
    int bars;
};

double playMelody(Buffer& b, const Step* steps, std::size_t n, double startBeat, double spb, Voice v) {
    double beat = startBeat;
    for (std::size_t i = 0; i < n; ++i) {
        if (steps[i].pitch > 0) {
            v.freq = midiHz(steps[i].pitch);
            addNote(b, beat * spb, steps[i].beats * spb * 0.95, v, false);
        }
        beat += steps[i].beats;
    }
    return beat;
}

/// Arpeggio, bass and drums for every bar of the song. `sixteenths` picks the busier arpeggio of the level.
void backing(Buffer& b, const Song& song, bool sixteenths, bool drums) {
    const double spb = 60.0 / song.bpm;
    Voice arp{Wave::Square, 0, 0, sixteenths ? 0.06f : 0.07f, 0.125f};
    arp.env = {0.002, 0.06, 0.4f, 0.02};
    Voice bass{Wave::Triangle, 0, 0, 0.32f};
    bass.env = {0.004, 0.08, 0.8f, 0.03};
    Voice hat{Wave::Noise, 15000, 0, 0.05f};
    hat.env = {0.001, 0.03, 0.0f, 0.005};
    Voice kick{Wave::Sine, 150, 45, 0.5f};
    kick.env = {0.002, 0.12, 0.0f, 0.01};
    Voice snare{Wave::Noise, 9000, 3000, 0.2f};
    snare.env = {0.002, 0.12, 0.0f, 0.01};

    const int arpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = song.chords[bar];
        const double barStart = bar * 4.0;
        const int perBar = sixteenths ? 16 : 8;
        const double stepBeats = 4.0 / perBar;
        for (int i = 0; i < perBar; ++i) {
            arp.freq = midiHz(c.tones[arpOrder[i % 8]] + 12);
            addNote(b, (barStart + i * stepBeats) * spb, stepBeats * spb * 0.9, arp, false);
        }
        if (sixteenths) {
            // Driving eighths, octave-jumping on the off-beats.
            for (int i = 0; i < 8; ++i) {
                bass.freq = midiHz(c.root + (i % 2 ? 12 : 0));
                addNote(b, (barStart + i * 0.5) * spb, 0.45 * spb, bass, false);
            }
        } else {
            const int walk[4] = {0, 12, 7, 12};
            for (int i = 0; i < 4; ++i) {
                bass.freq = midiHz(c.root + walk[i]);
                addNote(b, (barStart + i) * spb, 0.9 * spb, bass, false);
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (drums || i % 2 == 1) addNote(b, (barStart + i * 0.5) * spb, 0.04, hat, false, 100 + i);
        }
        if (drums) {
            addNote(b, barStart * spb, 0.14, kick, false);
            addNote(b, (barStart + 2) * spb, 0.14, kick, false);
            addNote(b, (barStart + 2.5) * spb, 0.14, kick, false);
            addNote(b, (barStart + 1) * spb, 0.13, snare, false, 200 + bar);
            addNote(b, (barStart + 3) * spb, 0.13, snare, false, 300 + bar);
        }
    }
}

// C major: a calm walk for the menus.
constexpr Chord kC{{60, 64, 67, 72}, 48}, kAm{{57, 60, 64, 69}, 45}, kF{{53, 57, 60, 65}, 41}, kG{{55, 59, 62, 67}, 43},
    kDm7{{50, 53, 57, 60}, 38}, kCe{{52, 55, 60, 64}, 48};

}   // namespace

Buffer makeMenuMusic() {
    const Chord chords[] = {kC, kAm, kF, kG, kC, kAm, kDm7, kG};
    const Song song{96, chords, 8};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step melody[] = {
        {1, 76}, {1, 79}, {1.5, 84}, {0.5, 83},   // C
        {2, 81}, {1, 76}, {1, 79},                // Am
        {1, 77}, {1, 81}, {1, 84},   {1, 81},     // F
        {3, 79}, {1, 74},                         // G
        {1, 76}, {1, 79}, {1, 84},   {1, 86},     // C
        {2, 88}, {1, 86}, {1, 84},                // Am
        {1, 86}, {1, 84}, {1, 81},   {1, 77},     // Dm7
        {2, 79}, {1, 77}, {1, 74},                // G, leading back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.16f, 0.5f};
    lead.env = {0.01, 0.15, 0.6f, 0.06};
    lead.vibratoHz = 5;
    lead.vibratoCents = 12;
    playMelody(b, melody, std::size(melody), 0, spb, lead);
    backing(b, song, false, false);
    echo(b, spb * 0.75, 0.3f, 0.35f, true);
    b.normalise(0.6f);
    return b;
}

Buffer makeGameMusic() {
    const Chord chords[] = {kAm, kF, kCe, kG, kAm, kF, kCe, kG, kAm, kF, kCe, kG};
    const Song song{140, chords, 12};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step phraseA[] = {
        {0.5, 69}, {0.5, 72}, {1, 76},   {0.5, 74}, {0.5, 72}, {0.5, 74}, {0.5, 76},   // Am
        {1.5, 77}, {0.5, 76}, {1, 74},   {1, 72},                                      // F
        {1, 76},   {1, 79},   {0.5, 76}, {0.5, 74}, {1, 72},                           // C
    };
    const Step endA[] = {{2, 74}, {1, 71}, {1, 67}};
    const Step endA2[] = {{1, 74}, {1, 76}, {2, 79}};
    const Step phraseB[] = {
        {1, 81},   {0.5, 79}, {0.5, 76}, {1, 81}, {1, 83},   // Am
        {1.5, 84}, {0.5, 83}, {1, 81},   {1, 77},            // F
        {1, 79},   {1, 76},   {1, 79},   {1, 84},            // C
        {2, 83},   {1, 86},   {1, 83},                       // G, back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.15f, 0.25f};
    lead.env = {0.005, 0.08, 0.65f, 0.03};
    lead.vibratoHz = 6;
    lead.vibratoCents = 10;
    double beat = playMelody(b, phraseA, std::size(phraseA), 0, spb, lead);
    beat = playMelody(b, endA, std::size(endA), beat, spb, lead);
    beat = playMelody(b, phraseA, std::size(phraseA), beat, spb, lead);
    beat = playMelody(b, endA2, std::size(endA2), beat, spb, lead);
    playMelody(b, phraseB, std::size(phraseB), beat, spb, lead);
    backing(b, song, true, true);
    echo(b, spb * 0.5, 0.2f, 0.25f, true);
    b.normalise(0.6f);
    return b;
}

// The daily bonus level: a bright, quick loop in C for the coin shower, the lead climbing a step each bar.
Buffer makeBonusMusic() {
    const Chord chords[] = {kC, kF, kG, kC, kAm, kF, kG, kG};
    const Song song{152, chords, 8};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step melody[] = {
        {0.5, 72}, {0.5, 76}, {0.5, 79}, {0.5, 84}, {1, 79}, {1, 76},   // C
        {0.5, 77}, {0.5, 81}, {0.5, 84}, {0.5, 86}, {1, 84}, {1, 81},   // F
        {0.5, 79}, {0.5, 83}, {0.5, 86}, {0.5, 88}, {1, 86}, {1, 83},   // G
        {1, 84},   {1, 88},   {2, 91},                                  // C
        {0.5, 81}, {0.5, 84}, {0.5, 88}, {0.5, 84}, {1, 81}, {1, 76},   // Am
        {0.5, 77}, {0.5, 81}, {0.5, 84}, {0.5, 81}, {1, 77}, {1, 72},   // F
        {1, 79},   {1, 83},   {1, 86},   {1, 83},                       // G
        {2, 79},   {1, 74},   {1, 71},                                  // G, back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.14f, 0.125f};
    lead.env = {0.004, 0.06, 0.6f, 0.03};
    lead.vibratoHz = 6;
    lead.vibratoCents = 8;
    playMelody(b, melody, std::size(melody), 0, spb, lead);
    backing(b, song, true, true);
    echo(b, spb * 0.5, 0.2f, 0.25f, true);
    b.normalise(0.6f);
    return b;
}

// The events: a chase in E minor, quick and driving, the lead running up in short bursts and answering itself
// an octave lower, over busy arpeggios and the full drums.
Buffer makeEventMusic() {
    constexpr Chord kEm{{52, 55, 59, 64}, 40}, kCmaj{{48, 52, 55, 60}, 36}, kD{{50, 54, 57, 62}, 38},
        kB{{47, 51, 54, 59}, 35};
    const Chord chords[] = {kEm, kEm, kCmaj, kD, kEm, kEm, kCmaj, kB, kEm, kEm, kCmaj, kD, kEm, kEm, kCmaj, kB};
    const Song song{164, chords, 16};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step call[] = {
        {0.5, 76}, {0.5, 79}, {0.5, 83}, {0.5, 79}, {1, 76}, {1, 0},    // Em
        {0.5, 76}, {0.5, 79}, {0.5, 83}, {0.5, 86}, {1, 88}, {1, 86},   // Em
        {0.5, 84}, {0.5, 83}, {0.5, 79}, {0.5, 76}, {1, 79}, {1, 84},   // C
        {1.5, 86}, {0.5, 81}, {1, 78},   {1, 74},                       // D
    };
    const Step answer[] = {
        {0.5, 64}, {0.5, 67}, {0.5, 71}, {0.5, 67}, {1, 64}, {1, 0},    // Em
        {0.5, 71}, {0.5, 74}, {0.5, 76}, {0.5, 79}, {1, 76}, {1, 71},   // Em
        {0.5, 72}, {0.5, 71}, {0.5, 67}, {0.5, 64}, {1, 67}, {1, 72},   // C
        {1, 71},   {1, 75},   {1, 78},   {1, 75},                       // B, back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.14f, 0.25f};
    lead.env = {0.004, 0.06, 0.6f, 0.03};
    lead.vibratoHz = 7;
    lead.vibratoCents = 8;
    double beat = 0;
    for (int round = 0; round < 2; ++round) {
        beat = playMelody(b, call, std::size(call), beat, spb, lead);
        beat = playMelody(b, answer, std::size(answer), beat, spb, lead);
    }
    backing(b, song, true, true);
    echo(b, spb * 0.75, 0.18f, 0.22f, true);
    b.normalise(0.6f);
    return b;
}

}   // namespace synth

namespace synth {

namespace {
// E minor and D minor: the two event loops that race something.
constexpr Chord kEm{{52, 55, 59, 64}, 40}, kCmaj{{48, 52, 55, 60}, 36}, kD{{50, 54, 57, 62}, 38},
    kB7{{47, 51, 54, 57}, 35}, kDm{{50, 53, 57, 62}, 38}, kBb{{46, 50, 53, 58}, 34}, kA{{45, 49, 52, 57}, 33};
}   // namespace

// Don't Let the Time End: an urgent loop in E minor over a ticking hat, the lead running down like sand.
Buffer makeTimeMusic() {
    const Chord chords[] = {kEm, kCmaj, kD, kB7, kEm, kCmaj, kD, kB7};
    const Song song{156, chords, 8};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step melody[] = {
        {0.5, 76}, {0.5, 74}, {0.5, 71}, {0.5, 67}, {1, 71}, {1, 64},   // Em
        {0.5, 72}, {0.5, 71}, {0.5, 67}, {0.5, 64}, {1, 67}, {1, 60},   // C
        {0.5, 74}, {0.5, 72}, {0.5, 69}, {0.5, 66}, {1, 69}, {1, 62},   // D
        {1, 71},   {1, 75},   {2, 78},                                  // B7
        {0.5, 79}, {0.5, 78}, {0.5, 76}, {0.5, 71}, {1, 76}, {1, 67},   // Em
        {0.5, 76}, {0.5, 72}, {0.5, 67}, {0.5, 72}, {1, 76}, {1, 79},   // C
        {1, 78},   {1, 74},   {1, 69},   {1, 74},                       // D
        {2, 75},   {1, 71},   {1, 66},                                  // B7, back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.13f, 0.25f};
    lead.env = {0.003, 0.05, 0.55f, 0.03};
    lead.vibratoHz = 7;
    lead.vibratoCents = 6;
    playMelody(b, melody, std::size(melody), 0, spb, lead);
    backing(b, song, true, true);
    echo(b, spb * 0.25, 0.18f, 0.2f, true);
    b.normalise(0.6f);
    return b;
}

// Tower Climb: a heavy, climbing loop in D minor, each phrase a step higher, with the lava's low drone in the bass.
Buffer makeTowerMusic() {
    const Chord chords[] = {kDm, kBb, kCmaj, kA, kDm, kBb, kCmaj, kA};
    const Song song{128, chords, 8};
    const double spb = 60.0 / song.bpm;
    Buffer b(song.bars * 4 * spb);
    const Step melody[] = {
        {1, 62},   {1, 65},   {1, 69},   {1, 74},              // Dm
        {1, 70},   {1, 74},   {1.5, 77}, {0.5, 74},            // Bb
        {1, 72},   {1, 76},   {1, 79},   {1, 76},              // C
        {2, 73},   {1, 76},   {1, 81},                         // A
        {0.5, 74}, {0.5, 77}, {1, 81},   {1, 86},   {1, 81},   // Dm
        {0.5, 77}, {0.5, 74}, {1, 77},   {1, 82},   {1, 77},   // Bb
        {1, 79},   {1, 84},   {1, 88},   {1, 84},              // C
        {2, 85},   {1, 81},   {1, 76},                         // A, back to the top
    };
    Voice lead{Wave::Square, 0, 0, 0.14f, 0.5f};
    lead.env = {0.006, 0.1, 0.65f, 0.05};
    lead.vibratoHz = 5;
    lead.vibratoCents = 10;
    playMelody(b, melody, std::size(melody), 0, spb, lead);
    backing(b, song, false, true);
    echo(b, spb * 0.75, 0.25f, 0.3f, true);
    b.normalise(0.6f);
    return b;
}

}   // namespace synth
