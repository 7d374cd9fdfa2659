// The first-run default content and the first-run setup itself, apart from the engine so that tests
// and tools can run it. PlayerSetupComponent calls runFirstRunSetup when it starts.
#pragma once

#include <array>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"

namespace tollivex {

// Star thresholds [chapter list position 0-5][level number - 1][k]; k as in LevelDetails::scoreForEachStar
// (0 three stars, 1 two stars, 2 one star). Positions 3-5 (Time Attack) repeat 0-2.
using ScoreList = std::array<std::array<std::array<int, 3>, 24>, 6>;
ScoreList makeScoreList();

PlayerAccount makeDefaultAccount();
// The seven chapters: Valley, Dungeon, Space, their Time Attack variants, Events.
std::vector<ChapterDetails> makeDefaultLevels(const ScoreList& scoreList);
std::vector<ChapterDetails> makeDefaultLevels();
std::vector<Achievement> makeDefaultAchievements();
std::vector<BallProperties> makeDefaultBalls();

// Writes the first-run value of every key of the settings catalogue that has one, "Last_Reward_Day" being
// `todayDayOfYear` - 1.
void writeSettingsDefaults(int todayDayOfYear);

// What one run of the setup did.
struct FirstRunReport {
    bool accountCreated = false;
    bool settingsCleared = false;   // a real first run: the settings store cleared and given its defaults
    bool levelsCreated = false;
    bool achievementsCreated = false;
    bool ballsCreated = false;
};

// The first-run setup: four independent steps, in order, each acting only when LoadData finds nothing for its file.
// `todayDayOfYear` is 1 to 366 (platform::Clock::dayOfYear()). `ballList` receives the default ball list when
// it is built (PlayerSetupComponent::BallList); may be null.
FirstRunReport runFirstRunSetup(int todayDayOfYear, const ScoreList& scoreList,
                                std::vector<BallProperties>* ballList = nullptr);
FirstRunReport runFirstRunSetup(int todayDayOfYear);

}   // namespace tollivex
