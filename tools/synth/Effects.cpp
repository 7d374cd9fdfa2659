// Short effects and jingles. Pitches are MIDI note numbers (60 is middle C); times in seconds.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Sounds.h"

namespace synth {

namespace {

// Zero sustain makes the note die away by its decay whatever length it is given, so the length has
// only to leave room: pluck(0.03) is over 0.032 s after the start, 0.002 of rise and 0.03 of fall.
Envelope pluck(double decay, double release = 0.02) { return {0.002, decay, 0.0f, release}; }

Buffer coin() {
    Buffer b;
    Voice v{Wave::Square, midiHz(83), 0, 0.35f, 0.25f};   // B5 then E6: the classic two-step pickup
    v.env = {0.002, 0.05, 0.8f, 0.01};
    addNote(b, 0.0, 0.07, v);
    v.freq = midiHz(88);
    // The first note holds at 0.8 until the second takes over at 0.07 s; this one has no sustain,
    // so it rings out.
    v.env = {0.002, 0.25, 0.0f, 0.02};
    addNote(b, 0.07, 0.30, v);
    echo(b, 0.09, 0.25f, 0.4f);
    // Levelling follows the echo because the repeats add to the peaks; 0.8 then applies to the
    // finished mix.
    b.normalise(0.8f);
    b.fadeTail(0.02);
    return b;
}

Buffer diamond() {
    Buffer b;
    const int notes[] = {84, 88, 91, 96, 100};   // C major up to E7: glittering
    for (int i = 0; i < 5; ++i) {
        Voice bell{Wave::Sine, midiHz(notes[i]), 0, 0.28f};
        bell.env = pluck(0.45);
        addNote(b, i * 0.055, 0.5, bell);
        // The octave above, about 5 cents sharp. Note 84's shimmer lies beside the bell of note
        // 96, so the two beat slowly where they overlap.
        Voice shimmer{Wave::Triangle, midiHz(notes[i] + 12) * 1.003, 0, 0.08f};
        shimmer.env = pluck(0.25);
        addNote(b, i * 0.055, 0.3, shimmer);
    }
    // Twice the 0.055 s between notes, so each repeat falls in step with the run.
    echo(b, 0.11, 0.35f, 0.5f);
    b.normalise(0.8f);
    b.fadeTail(0.05);
    return b;
}

Buffer fruit() {
    Buffer b;
    Voice pop{Wave::Sine, 380, 900, 0.5f};
    pop.env = {0.003, 0.1, 0.3f, 0.03};
    addNote(b, 0.0, 0.11, pop);
    pop.freq = 620;
    // Both ends of the sweep have to move; with freqEnd left at 900 the second pop would rise far
    // less than the first.
    pop.freqEnd = 1400;
    addNote(b, 0.10, 0.14, pop);
    Voice body{Wave::Triangle, midiHz(79), 0, 0.2f};
    body.env = pluck(0.15);
    addNote(b, 0.10, 0.18, body);
    b.normalise(0.8f);
    b.fadeTail(0.02);
    return b;
}

// A springy hop: a quick upward sweep with a soft square body, over before the ball is at its peak.
Buffer jump() {
    Buffer b;
    Voice sweep{Wave::Sine, 220, 660, 0.5f};
    sweep.env = {0.004, 0.12, 0.25f, 0.04};
    addNote(b, 0.0, 0.18, sweep);
    Voice body{Wave::Square, 180, 420, 0.12f};
    body.env = {0.004, 0.08, 0.0f, 0.03};
    addNote(b, 0.0, 0.12, body);
    // Filtering after both voices are in takes the edge off the square's upper harmonics.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 3500 - 2000 * t; });
    b.normalise(0.7f);
    b.fadeTail(0.02);
    return b;
}

Buffer hourglass() {
    Buffer b;
    Voice sand{Wave::Noise, 9000, 0, 0.22f};
    sand.env = {0.25, 0.1, 0.6f, 0.15};
    addNote(b, 0.0, 0.45, sand, true, 7);
    // Runs while the buffer holds nothing but sand, so the rise and chime added below keep their
    // full brightness. The cut-off opens as the noise swells, from 800 Hz to 3500 Hz at 0.45 s.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 800 + 6000 * t; });
    Voice rise{Wave::Triangle, midiHz(60), midiHz(84), 0.3f};
    rise.env = {0.05, 0.1, 0.8f, 0.05};
    addNote(b, 0.05, 0.4, rise);
    Voice chime{Wave::Sine, midiHz(96), 0, 0.3f};
    chime.env = pluck(0.4);
    addNote(b, 0.42, 0.45, chime);
    // The same chime again, a fourth lower and quieter, struck together with the first.
    chime.freq = midiHz(91);
    chime.gain = 0.18f;
    addNote(b, 0.42, 0.45, chime);
    b.normalise(0.8f);
    b.fadeTail(0.03);
    return b;
}

Buffer checkpoint() {
    Buffer b;
    const int run[] = {67, 72, 76};   // G C E, then the C major chord rings
    // The zero pitch is a placeholder; both loops set freq before each note.
    Voice lead{Wave::Square, 0, 0, 0.22f, 0.25f};
    lead.env = {0.003, 0.05, 0.7f, 0.02};
    for (int i = 0; i < 3; ++i) {
        lead.freq = midiHz(run[i]);
        addNote(b, i * 0.08, 0.08, lead);
    }
    lead.env = {0.003, 0.35, 0.25f, 0.1};
    for (int n : {72, 76, 79, 84}) {
        lead.freq = midiHz(n);
        // Four notes sound at once here, so each gets about half the gain of the single notes in
        // the run.
        lead.gain = 0.12f;
        // 0.24 s is where the run ends: three notes of 0.08 s each.
        addNote(b, 0.24, 0.45, lead);
    }
    echo(b, 0.12, 0.3f, 0.4f);
    b.normalise(0.8f);
    b.fadeTail(0.05);
    return b;
}

Buffer arrow() {
    Buffer b;
    Voice whoosh{Wave::Noise, 12000, 0, 0.4f};
    whoosh.env = {0.04, 0.1, 0.5f, 0.03};
    addNote(b, 0.0, 0.16, whoosh, true, 3);
    // Must come before the thud and twang. The cut-off drops to 1000 Hz by 0.16 s and crosses zero
    // at 0.2 s, while the twang lasts until 0.35 s.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 5000 - 25000 * t; });
    Voice thud{Wave::Sine, 170, 55, 0.7f};
    thud.env = pluck(0.12);
    addNote(b, 0.15, 0.14, thud);
    Voice twang{Wave::Triangle, 330, 310, 0.15f};
    twang.env = pluck(0.18);
    twang.vibratoHz = 28;
    twang.vibratoCents = 40;
    addNote(b, 0.15, 0.2, twang);
    b.normalise(0.8f);
    b.fadeTail(0.02);
    return b;
}

Buffer spike() {
    Buffer b;
    Voice hit{Wave::Noise, 16000, 0, 0.5f};
    hit.env = pluck(0.08);
    addNote(b, 0.0, 0.1, hit, true, 11);
    for (double f : {220.0, 233.1, 311.1}) {   // a clashing cluster: it hurts
        // Each tone falls to 0.7 of its own pitch, so the semitone and tritone above 220 Hz stay
        // equally harsh all the way down.
        Voice metal{Wave::Square, f, f * 0.7, 0.15f, 0.3f};
        metal.env = pluck(0.25);
        addNote(b, 0.0, 0.3, metal);
    }
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 7000 - 15000 * t; });
    b.normalise(0.85f);
    b.fadeTail(0.03);
    return b;
}

Buffer enemy() {
    Buffer b;
    Voice growl{Wave::Saw, 110, 70, 0.45f};
    growl.env = {0.03, 0.2, 0.7f, 0.12};
    growl.vibratoHz = 17;
    growl.vibratoCents = 80;
    addNote(b, 0.0, 0.5, growl);
    Voice rumble{Wave::Noise, 600, 300, 0.2f};
    rumble.env = {0.02, 0.3, 0.4f, 0.1};
    addNote(b, 0.0, 0.45, rumble, true, 5);
    // Falls from 1800 Hz to 800 Hz over the growl's 0.5 s. The line reaches zero at 0.9 s, so a
    // longer growl needs a gentler slope or a floor, as in thunder().
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 1800 - 2000 * t; });
    b.normalise(0.85f);
    b.fadeTail(0.04);
    return b;
}

Buffer ammotouch() {
    Buffer b;
    Voice zap{Wave::Square, 1900, 180, 0.35f, 0.35f};
    zap.env = {0.002, 0.1, 0.5f, 0.04};
    addNote(b, 0.0, 0.17, zap);
    Voice sizzle{Wave::Noise, 7000, 2000, 0.12f};
    sizzle.env = pluck(0.12);
    addNote(b, 0.0, 0.15, sizzle, true, 9);
    b.normalise(0.8f);
    b.fadeTail(0.02);
    return b;
}

Buffer click() {
    Buffer b;
    Voice tick{Wave::Sine, 1700, 900, 0.6f};
    // A very short release in place of pluck's default, to suit a sound of 0.045 s.
    tick.env = pluck(0.03, 0.005);
    addNote(b, 0.0, 0.045, tick);
    Voice edge{Wave::Noise, 14000, 0, 0.12f};
    edge.env = pluck(0.008, 0.002);
    addNote(b, 0.0, 0.012, edge, true, 2);
    b.normalise(0.7f);
    return b;
}

/// Notes of a tune: start beat, length in beats, MIDI pitch.
struct Note {
    // Beats count from the start of the tune, not from the previous note, so notes may overlap, as
    // in a chord, or leave gaps.
    double beat, beats;
    int pitch;
};

// Plays each note with the same voice, changing nothing but its freq. The voice is a copy, so the
// caller's own stays as it was and can be reused.
void play(Buffer& b, const Note* notes, std::size_t n, double secondsPerBeat, Voice v) {
    for (std::size_t i = 0; i < n; ++i) {
        v.freq = midiHz(notes[i].pitch);
        addNote(b, notes[i].beat * secondsPerBeat, notes[i].beats * secondsPerBeat, v);
    }
}

Buffer successLevel() {
    Buffer b;
    // 0.375 s a beat. The 60.0 matters: 60 / 160 in integers would be 0 and put every note at the
    // start.
    const double spb = 60.0 / 160;   // 160 beats a minute
    const Note lead[] = {
        {0, 0.5, 72},     {0.5, 0.5, 76}, {1, 0.5, 79},   {1.5, 0.5, 84}, {2, 0.75, 83},
        {2.75, 0.25, 81}, {3, 0.5, 79},   {3.5, 0.5, 81}, {4, 0.5, 83},   {4.5, 2.0, 84},
    };
    const Note bass[] = {{0, 2, 48}, {2, 1, 43}, {3, 1.5, 45}, {4.5, 2, 48}};
    // E and G under the lead's final C: all start at beat 4.5 (1.6875 s) and, with the bass C, end
    // together at beat 6.5.
    const Note chord[] = {{4.5, 2, 76}, {4.5, 2, 79}};
    Voice v{Wave::Square, 0, 0, 0.25f, 0.25f};
    v.env = {0.004, 0.08, 0.7f, 0.05};
    play(b, lead, std::size(lead), spb, v);
    Voice c{Wave::Square, 0, 0, 0.1f, 0.5f};
    c.env = {0.004, 0.3, 0.5f, 0.3};
    play(b, chord, std::size(chord), spb, c);
    Voice t{Wave::Triangle, 0, 0, 0.35f};
    t.env = {0.004, 0.1, 0.8f, 0.08};
    play(b, bass, std::size(bass), spb, t);
    echo(b, spb / 2, 0.25f, 0.3f);
    b.normalise(0.8f);
    b.fadeTail(0.15);
    return b;
}

Buffer failLevel() {
    Buffer b;
    const double spb = 60.0 / 130;
    const Note lead[] = {{0, 0.9, 67}, {1, 0.9, 66}, {2, 0.9, 65}};
    Voice v{Wave::Square, 0, 0, 0.25f, 0.5f};
    v.env = {0.01, 0.2, 0.6f, 0.08};
    play(b, lead, std::size(lead), spb, v);
    // The last note is added by hand because play() sets no freqEnd, vibrato or envelope of its
    // own. It continues the lead's semitone steps, 67, 66, 65, to 64, then sags half a semitone.
    Voice last = v;
    last.freq = midiHz(64);
    last.freqEnd = midiHz(63.5);
    last.vibratoHz = 6;
    last.vibratoCents = 35;
    last.env = {0.01, 0.4, 0.5f, 0.3};
    addNote(b, 3 * spb, 1.4 * spb, last);
    // The lead's line an octave lower.
    const Note bass[] = {{0, 1, 55}, {1, 1, 54}, {2, 1, 53}, {3, 1.1, 52}};
    Voice t{Wave::Triangle, 0, 0, 0.35f};
    t.env = {0.01, 0.2, 0.7f, 0.1};
    play(b, bass, std::size(bass), spb, t);
    echo(b, spb / 3, 0.2f, 0.3f);
    b.normalise(0.8f);
    b.fadeTail(0.2);
    return b;
}

// A drone's pair of shots: two bright downward zaps, a hair apart, as the two guns fire.
Buffer laser() {
    Buffer b;
    for (int gun = 0; gun < 2; ++gun) {
        Voice zap{Wave::Square, 1800, 260, 0.3f, 0.3f};
        zap.env = {0.002, 0.12, 0.0f, 0.02};
        // The second zap starts 0.045 s in, while the first, 0.14 s long, is still sounding.
        addNote(b, gun * 0.045, 0.14, zap);
    }
    // Filtered before the echo, so the repeats are of the softened zaps.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 6000 - 4000 * t; });
    echo(b, 0.06, 0.2f, 0.25f);
    b.normalise(0.6f);
    b.fadeTail(0.02);
    return b;
}

// Thunder after the lightning's flash: a low noisy rumble that swells and rolls away.
Buffer thunder() {
    Buffer b;
    Voice crack{Wave::Noise, 5000, 0, 0.5f};
    crack.env = {0.005, 0.15, 0.2f, 0.1};
    addNote(b, 0.0, 0.25, crack, true, 11);
    Voice rumble{Wave::Noise, 400, 0, 0.8f};
    rumble.env = {0.15, 0.6, 0.5f, 1.0};
    addNote(b, 0.05, 2.2, rumble, true, 12);
    // The floor keeps the cut-off usable on a long tail: the line meets 150 Hz at 2.5 s and would
    // pass zero at 3 s.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return std::max(150.0, 900 - 300 * t); });
    echo(b, 0.23, 0.4f, 0.4f);
    b.normalise(0.8f);
    b.fadeTail(0.3);
    return b;
}

// A blower's air stream, a soft loop of filtered noise with a slow swell.
Buffer blower() {
    Buffer b;
    Voice air{Wave::Noise, 3000, 0, 0.5f};
    // Full level from first sample to last. Any attack or release would be heard as a dip each
    // time the loop comes round, which is also why no fadeTail follows.
    air.env = {0.0, 0.0, 1.0f, 0.0};
    addNote(b, 0.0, 2.0, air, true, 21);
    // One swell a second between 700 and 1700 Hz. The 2 s note holds two whole swells, so the
    // cut-off ends where it began; keep the length a whole number of seconds.
    lowPass(b.samples(), 0, b.samples().size(), [](double t) { return 1200 + 500 * std::sin(t * 6.2831853); });
    b.normalise(0.4f);
    return b;
}

// The turtle boss struck by a shot: a hollow shell knock with a falling groan.
Buffer bossHit() {
    Buffer b;
    Voice knock{Wave::Triangle, 300, 120, 0.6f};
    knock.env = pluck(0.18);
    addNote(b, 0.0, 0.2, knock);
    Voice groan{Wave::Square, midiHz(45), midiHz(38), 0.25f, 0.4f};
    groan.env = {0.02, 0.3, 0.3f, 0.1};
    addNote(b, 0.06, 0.45, groan);
    // A fixed cut-off dulls knock and groan alike. The literal is 1500.0 so that the lambda
    // returns a double, as the others do.
    lowPass(b.samples(), 0, b.samples().size(), [](double) { return 1500.0; });
    b.normalise(0.75f);
    b.fadeTail(0.03);
    return b;
}

// The effect functions above are local to this file and are reached through their row here, so a
// new one needs a row. Rows hold function pointers: nothing is synthesised until a caller runs
// make.
const SoundRecipe kRecipes[] = {
    {"coin", coin},
    {"diamond", diamond},
    {"fruit", fruit},
    {"hourglass", hourglass},
    {"checkpoint", checkpoint},
    {"arrow", arrow},
    {"spike", spike},
    {"enemy", enemy},
    {"ammotouch", ammotouch},
    {"successlevel", successLevel},
    {"faillevel", failLevel},
    {"click", click},
    {"jump", jump},
    {"laser", laser},
    {"thunder", thunder},
    {"blower", blower},
    {"bosshit", bossHit},
    {"menumusic", makeMenuMusic},
    {"gamemusic", makeGameMusic},
    {"bonusmusic", makeBonusMusic},
    {"eventmusic", makeEventMusic},
    {"dungeonmusic", makeDungeonMusic},
    {"dungeoncoin", makeDungeonCoin},
    {"dungeoncheckpoint", makeDungeonCheckpoint},
    {"spacemusic", makeSpaceMusic},
    {"spacecoin", makeSpaceCoin},
    {"spacecheckpoint", makeSpaceCheckpoint},
    {"spacelaser", makeSpaceLaser},
    {"spacehit", makeSpaceHit},
    {"timemusic", makeTimeMusic},
    {"towermusic", makeTowerMusic},
};

}   // namespace

// Overwrites count and returns a pointer to the static table, which lives as long as the program
// and is not the caller's to free. The count follows the table's size, so adding a row needs no
// change here.
const SoundRecipe* soundRecipes(std::size_t& count) {
    count = std::size(kRecipes);
    return kRecipes;
}

}   // namespace synth
