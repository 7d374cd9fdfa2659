// Every sound the game plays by name is shipped, readable, and of the length its use needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

TEST(ShippedSounds, EveryNamedSoundLoadsAsMonoAt44100HzWithAFittingLength) {
    testsupport::HeadlessWorld hw;   // registers the clip loader on the content folder
    struct Row {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Row rows[] = {
        // pickups and hazards: short enough to stack in quick succession
        {"coin", 0.05, 1.0},
        {"diamond", 0.05, 1.0},
        {"fruit", 0.05, 1.0},
        {"hourglass", 0.05, 1.0},
        {"checkpoint", 0.05, 1.0},
        {"arrow", 0.05, 1.0},
        {"spike", 0.05, 1.0},
        {"enemy", 0.05, 1.0},
        {"ammotouch", 0.05, 1.0},
        // the success jingle's end opens the result panel; the failure jingle precedes the resurrection offer
        {"successlevel", 2.0, 3.0},
        {"faillevel", 1.5, 2.5},
        {"click", 0.01, 0.2},
        {"jump", 0.05, 0.4},    // over before the ball reaches the top of its hop
        {"laser", 0.05, 0.5},   // a drone's pair, over before its next pair
        {"bosshit", 0.1, 1.0},
        {"thunder", 1.0, 3.0},   // rolls through the dark after the flash
        {"blower", 1.0, 3.0},    // looped while the blower blows
        {"menumusic", 20.0, 30.0},
        {"gamemusic", 20.0, 30.0},
        {"eventmusic", 20.0, 30.0},   // the events' arenas
        // the Dungeon's own: its music loop, and the coin (keys too) and checkpoint its levels play instead
        {"dungeonmusic", 20.0, 30.0},
        {"dungeoncoin", 0.05, 1.0},
        {"dungeoncheckpoint", 0.05, 1.0},
        // Space's own: its music loop, the coin, checkpoint and shot hit its levels play instead, its drones' shots
        {"spacemusic", 20.0, 30.0},
        {"spacecoin", 0.05, 1.0},
        {"spacecheckpoint", 0.05, 1.0},
        {"spacehit", 0.05, 1.0},
        {"spacelaser", 0.05, 0.5},
        {"timemusic", 10.0, 30.0},
        {"towermusic", 10.0, 30.0},
    };
    for (const Row& r : rows) {
        auto clip = Assets::get<AudioClip>(r.name);
        ASSERT_TRUE(clip) << r.name << ": content/sounds/" << r.name << ".ogg is missing or unreadable";
        EXPECT_EQ(clip->sampleRate, 44100) << r.name;
        EXPECT_EQ(clip->channels, 1) << r.name;
        EXPECT_GE(clip->length(), r.minSeconds) << r.name;
        EXPECT_LE(clip->length(), r.maxSeconds) << r.name;
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << r.name << " is (nearly) silent";
        EXPECT_LT(peak, 0.99f) << r.name << " clips";
    }
}

// A loop plays its last sample, then its first: a jump there far beyond what the music does from one sample to
// the next anywhere else is a click every time the loop comes round.
TEST(ShippedSounds, MusicLoopsRunOnFromTheirEndIntoTheirStartWithoutAClick) {
    testsupport::HeadlessWorld hw;
    for (const char* name : {"menumusic", "gamemusic", "bonusmusic", "eventmusic", "dungeonmusic", "spacemusic"}) {
        auto clip = Assets::get<AudioClip>(name);
        ASSERT_TRUE(clip && clip->samples.size() > 1000) << name;
        const std::vector<float>& s = clip->samples;
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), usual) << name << ": the step round the loop";
    }
}

}   // namespace
