// The default content, held as tables. Several texts and counts look wrong and are kept on purpose (the game's
// content): reward texts that differ from the count paid ("3000 coin" paying 10000 and 25000), "Officer-2
// Player" requiring 300 stars while its title says 350, Space level 9's three-star threshold of 111000, and the
// account's default health 70 against the Simple White Ball's 100.
#include "data/DefaultContent.h"

#include <algorithm>
#include <string>

#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "data/SettingsKeys.h"

namespace tollivex {
namespace {

// Three-star / two-star thresholds of the play chapters; every one-star threshold is 1000.
struct ThresholdRow {
    // Rows are filled by position and every field is an int, so a change in this order compiles
    // silently and must be matched in all of kThresholds.
    int valley3, valley2, dungeon3, dungeon2, space3, space2;
};
constexpr ThresholdRow kThresholds[24] = {
    {2500, 1800, 3000, 2000, 3900, 3000},     {3500, 2200, 3600, 2200, 9800, 5000},
    {3700, 2200, 4800, 3000, 9250, 5000},     {3800, 2500, 8200, 5000, 6250, 4500},
    {4200, 2500, 8500, 4500, 11100, 6500},    {4600, 2700, 11000, 4500, 8300, 4500},
    {4600, 3000, 6200, 4000, 13000, 7500},    {6500, 4000, 8350, 5000, 13400, 8500},
    {8000, 5000, 12500, 7500, 111000, 7000},  {8000, 5000, 6600, 4000, 8000, 4500},
    {8500, 5000, 18600, 11000, 15500, 9000},  {4800, 3000, 8600, 5000, 13500, 8000},
    {17900, 10000, 8300, 5000, 10000, 6000},  {3300, 2300, 12600, 8000, 13600, 8000},
    {5300, 3000, 11300, 7000, 17600, 10500},  {5800, 5200, 6300, 3500, 26000, 16000},
    {5100, 3000, 16000, 9500, 20000, 12000},  {8500, 5000, 12300, 8000, 21800, 12500},
    {9200, 6000, 7500, 5000, 32500, 20000},   {8900, 5500, 25000, 13000, 33300, 22000},
    {10900, 6000, 23900, 14000, 12800, 7000}, {8200, 5000, 26400, 15000, 13700, 7500},
    {6200, 3500, 15000, 8500, 15250, 10000},  {10900, 6000, 35000, 22000, 31000, 18000},
};
constexpr int kOneStar = 1000;

constexpr std::array<int, 3> kEventThresholds[5] = {
    {70000, 30000, 10000},  {120000, 50000, 10000},  {70000, 40000, 10000},
    {100000, 60000, 10000}, {300000, 150000, 10000},
};

constexpr const char* kChapterNames[6] = {
    "Valley", "Dungeon", "Space", "Valley Time Attack", "Dungeon Time Attack", "Space Time Attack"};

struct AchievementRow {
    int type;
    const char* header;
    const char* title;
    // Type 2 rows count along the chapter list, so 4 to 6 are the Time Attack chapters. Type 5
    // rows all hold 1, and only their texts tell which ball is meant.
    int required;
    const char* reward;
    // Either "coin" or one of the item codes noted beside the counters in PlayerAccount.
    const char* code;
    int count;
};
// The array size is written out, so it must change with the rows: with fewer rows than the size,
// the rest would be zero-filled and hand null texts to makeDefaultAchievements.
const AchievementRow kAchievements[34] = {
    {1, "Little Pick Up", "Have 2 Balls", 2, "100 Coin", "coin", 100},
    {1, "Beginner Collector", "Have 3 Balls", 3, "200 Coin", "coin", 300},
    {1, "Collector", "Have 5 Balls", 5, "3000 coin", "coin", 10000},
    {1, "I Have Everything", "Have 7 Balls", 7, "3000 coin", "coin", 25000},
    {2, "Here is Rockie", "Complete Chapter 1", 1, "5 Portable Small Hourglass", "psh", 5},
    {2, "Beginner is Coming", "Complete Chapter 2", 2, "10 Portable Big Hourglass", "pbh", 10},
    {2, "I Know How to Play", "Complete Chapter 3", 3, "10 Portable New Hourglass", "pnh", 10},
    {2, "Little Speedy One", "Complete Chapter 1(Time-Attack)", 4, "10 Coin Attractor Fruit", "caf", 10},
    {2, "Faster Than Life", "Complete Chapter 2(Time-Attack)", 5, "20 Coin Attractor Fruit", "caf", 20},
    {2, "I Am Speed", "Complete Chapter 3(Time-Attack)", 6, "30 Coin Attractor Fruit", "caf", 30},
    {3, "Rank 5 Player", "Win 10 stars", 10, "250 Coin", "coin", 250},
    {3, "Rank 4 Player", "Win 25 stars", 25, "500 Coin", "coin", 500},
    {3, "Rank 3 Player", "Win 50 stars", 50, "1000 Coin", "coin", 1000},
    {3, "Rank 2 Player", "Win 100 stars", 100, "2500 Coin", "coin", 2500},
    {3, "Rank 1 Player", "Win 150 stars", 150, "7500 Coin", "coin", 7500},
    {3, "Officer-3 Player", "Win 250 stars", 250, "20000 Coin", "coin", 20000},
    {3, "Officer-2 Player", "Win 350 stars", 300, "50000 Coin", "coin", 50000},
    {3, "Officer-1 Player", "Win 432 stars", 432, "100000 Coin", "coin", 100000},
    {4, "Everyday Winner", "Collect Daily Reward for 1 time", 1, "3 Portable Small Hourglass", "psh", 3},
    {4, "Daily Character", "Collect Daily Reward 3 times in a row", 3, "5 Portable Small Hourglass", "psh", 5},
    {4, "Weekly Character", "Collect Daily Reward 7 times in a row", 7, "5 Coin Attractor Fruit", "caf", 5},
    {4, "Monthly Character", "Collect Daily Reward 28 times in a row", 28, "20 Coin Attractor Fruit", "caf", 20},
    {5, "Basic Ready", "Fully upgrade Simple White Ball", 1, "5 Resuscitation Fruit", "rf", 5},
    {5, "I See Red", "Fully upgrade Red Metallic Ball", 1, "10 Coin Attractor Fruit", "caf", 10},
    {5, "Blue Like Sky", "Fully upgrade Blue Matte Ball", 1, "10 Resuscitation Fruit", "rf", 10},
    {5, "Lets Go Golf", "Fully upgrade Golf Ball", 1, "50 Fresh Heal Fruit", "fhf", 50},
    {5, "Solar Power", "Fully upgrade Shiny Ball", 1, "50 Coin Attractor Fruit", "caf", 50},
    {5, "Wooden Struck", "Fully upgrade Wooden Ball", 1, "50 Coin Attractor Fruit", "caf", 50},
    {5, "Brick-Trick", "Fully upgrade Brick Ball", 1, "100 Coin Attractor Fruit", "caf", 100},
    {6, "Salary Ball", "Have 1000 coins", 1000, "2 Small Heal Fruit", "shf", 2},
    {6, "Have My Wage", "Have 2500 coins", 2500, "5 Portable Small Hourglass", "psh", 5},
    {6, "Regular Rich", "Have 10000 coins", 10000, "10 Portable Small Hourglass", "psh", 10},
    {6, "I Have Power", "Have 100000 coins", 100000, "50 Coin Attractor Fruit", "caf", 50},
    {6, "Legacy Ball", "Have 1000000 coins", 1000000, "50000 Coin", "coin", 50000},
};

struct BallRow {
    const char* name;
    // The positions of base, gain and ultimate line up. For the first ball, the third place holds
    // 100, 5 and 140.
    Stats base;
    std::array<float, 5> gain;
    std::array<int, 5> costs;
    std::array<float, 5> ultimate;
    int ultimateCost;
};
const BallRow kBalls[7] = {
    {"Simple White Ball",
     {5, 5, 100, 7, 0},
     {0.1f, 0.1f, 5, 0.2f, 0.5f},
     {50, 100, 150, 200, 250},
     {5.7f, 5.6f, 140, 8.4f, 3},
     20},
    {"Red Metallic Ball",
     {5.4f, 5.1f, 120, 8, 0},
     {0.12f, 0.1f, 6, 0.2f, 0.5f},
     {75, 150, 250, 400, 500},
     {6.2f, 5.8f, 175, 9.2f, 3},
     35},
    {"Blue Matte Ball",
     {5.2f, 5.4f, 110, 8, 0},
     {0.1f, 0.12f, 5, 0.2f, 0.5f},
     {100, 175, 275, 450, 600},
     {5.8f, 6.3f, 150, 9.1f, 3},
     50},
    {"Golf Ball",
     {4, 5.4f, 70, 10, 0},
     {0.2f, 0.13f, 4, 0.25f, 1},
     {200, 400, 600, 800, 1000},
     {5.2f, 6.2f, 100, 11.6f, 6},
     100},
    {"Shiny Ball",
     {5.8f, 5.5f, 150, 8.6f, 0},
     {0.15f, 0.13f, 10, 0.25f, 0.5f},
     {500, 750, 1000, 1500, 2500},
     {6.8f, 6.4f, 230, 10, 3},
     200},
    {"Wooden Ball",
     {6, 6.1f, 200, 9, 0},
     {0.2f, 0.2f, 15, 0.3f, 0.5f},
     {1000, 2000, 3000, 4000, 5000},
     {7.3f, 7.5f, 300, 11, 3},
     250},
    {"Brick Ball",
     {6.3f, 6, 300, 9, 0},
     {0.25f, 0.2f, 15, 0.3f, 0.5f},
     {1500, 2500, 3500, 4500, 6000},
     {8, 7.3f, 400, 11.2f, 3},
     300},
};

}   // namespace

// Spreads each table row over the six chapter positions, adding the shared one-star value that the
// table leaves out.
ScoreList makeScoreList() {
    ScoreList s{};
    for (int level = 0; level < 24; ++level) {
        const ThresholdRow& r = kThresholds[level];
        // The order is highest first, as scoreForEachStar expects. For level 1 this gives {2500,
        // 1800, 1000}, {3000, 2000, 1000} and {3900, 3000, 1000}.
        const std::array<int, 3> byChapter[3] = {
            {r.valley3, r.valley2, kOneStar}, {r.dungeon3, r.dungeon2, kOneStar}, {r.space3, r.space2, kOneStar}};
        // p % 3 sends positions 3, 4 and 5 back to 0, 1 and 2, so position 4 gets the Dungeon
        // triple.
        for (int p = 0; p < 6; ++p) s[static_cast<std::size_t>(p)][static_cast<std::size_t>(level)] = byChapter[p % 3];
    }
    return s;
}

// The member initialisers of PlayerAccount are the default account, so editing them changes what a
// new player starts with: no coins, 5 diamonds, 10 of item "rf" and one ball.
PlayerAccount makeDefaultAccount() { return PlayerAccount{}; }

std::vector<ChapterDetails> makeDefaultLevels(const ScoreList& scoreList) {
    std::vector<ChapterDetails> chapters;
    for (int p = 0; p < 6; ++p) {
        std::vector<LevelDetails> levels;
        for (int n = 1; n <= 24; ++n) {
            const bool unlocked = n == 1 && (p == 0 || p == 3);   // Valley and Valley Time Attack
            levels.emplace_back(n, -700 + 200 * ((n - 1) % 8), 200 - 200 * ((n - 1) / 8), unlocked,
                                scoreList[static_cast<std::size_t>(p)][static_cast<std::size_t>(n - 1)], 0);
        }
        chapters.emplace_back((p % 3) + 1, kChapterNames[p], -1750 + 550 * (p % 3), 0, false, std::move(levels), 3 * 24,
                              0);
    }
    std::vector<LevelDetails> events;
    for (int n = 1; n <= 5; ++n) events.emplace_back(n, -700 + 200 * (n - 1), 200, n == 1, kEventThresholds[n - 1], 0);
    chapters.emplace_back(0, "Events", -650, 0, false, std::move(events), 5 * 3, 0);
    return chapters;
}

std::vector<ChapterDetails> makeDefaultLevels() { return makeDefaultLevels(makeScoreList()); }

// Copies the table in order, passing false for each row so that no achievement starts completed.
std::vector<Achievement> makeDefaultAchievements() {
    std::vector<Achievement> out;
    for (const AchievementRow& r : kAchievements)
        out.emplace_back(r.type, r.header, r.title, r.required, false, r.reward, r.code, r.count);
    return out;
}

// Every ball gets the same leading 5 and the same five zeros; the rest comes from its table row.
std::vector<BallProperties> makeDefaultBalls() {
    std::vector<BallProperties> out;
    for (const BallRow& r : kBalls)
        out.emplace_back(5, r.name, r.base, r.gain, r.costs, std::array<int, 5>{0, 0, 0, 0, 0}, r.ultimate,
                         r.ultimateCost);
    return out;
}

void writeSettingsDefaults(int todayDayOfYear) {
    for (const settings::KeyRow& r : settings::kSettingsKeys)
        if (r.firstRun)
            platform::Settings::setInt(r.text, r.relativeToToday ? todayDayOfYear + *r.firstRun : *r.firstRun);
}

namespace {
// A file the setup may make: it is missing, or was damaged with no good copy. One that cannot be read now is
// left alone, so it is never replaced by defaults while it may still hold the player's progress.
bool needsDefault(SaveKind kind) { return StorageHandler::lastOutcome(kind) != StorageHandler::Outcome::Unavailable; }

// The first-run value of every key in `keys`, or of every key that has none when `keys` is null.
void writeAbsentDefaults(int todayDayOfYear, const std::vector<std::string>* keys) {
    for (const settings::KeyRow& r : settings::kSettingsKeys) {
        if (!r.firstRun) continue;
        const bool listed = keys && std::find(keys->begin(), keys->end(), r.text) != keys->end();
        if (!listed && (keys || platform::Settings::hasKey(r.text))) continue;
        platform::Settings::setInt(r.text, r.relativeToToday ? todayDayOfYear + *r.firstRun : *r.firstRun);
    }
}
}   // namespace

// The files made here are handed to the background writer: the frame that makes them does not wait for the disk,
// and whatever reads one of them next waits for its write.
FirstRunReport runFirstRunSetup(int todayDayOfYear, const ScoreList& scoreList, std::vector<BallProperties>* ballList) {
    FirstRunReport report;
    // 1. Account. Only a real first run (no account file and no good copy of one) starts from a clean settings
    // store; an account that was damaged beyond its copy is made anew, but the settings the player has stay.
    if (!StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo) && needsDefault(SaveKind::Painfo)) {
        const bool fresh = StorageHandler::lastOutcome(SaveKind::Painfo) == StorageHandler::Outcome::Missing;
        if (fresh) platform::Settings::deleteAll();
        StorageHandler::SaveLater(SaveChange().add(makeDefaultAccount()));
        if (fresh) writeSettingsDefaults(todayDayOfYear);
        else writeAbsentDefaults(todayDayOfYear, nullptr);
        report.accountCreated = true;
        report.settingsCleared = fresh;
    } else if (platform::Settings::store().wasDamaged()) {
        writeAbsentDefaults(todayDayOfYear, nullptr);
    }
    // Keys whose stored value was bad get their first-run value back (the others just read as absent).
    if (!report.settingsCleared) writeAbsentDefaults(todayDayOfYear, &platform::Settings::store().droppedKeys());
    // 2. Chapter list.
    if (!StorageHandler::LoadData<std::vector<ChapterDetails>>(SaveKind::Levels) && needsDefault(SaveKind::Levels)) {
        StorageHandler::SaveLater(SaveChange().add(makeDefaultLevels(scoreList)));
        report.levelsCreated = true;
    }
    // 3. Achievements.
    if (!StorageHandler::LoadData<std::vector<Achievement>>(SaveKind::Achievements) &&
        needsDefault(SaveKind::Achievements)) {
        StorageHandler::SaveLater(SaveChange().add(makeDefaultAchievements()));
        report.achievementsCreated = true;
    }
    // 4. Ball statistics.
    if (!StorageHandler::LoadData<std::vector<BallProperties>>(SaveKind::UpgBallStats) &&
        needsDefault(SaveKind::UpgBallStats)) {
        std::vector<BallProperties> balls = makeDefaultBalls();
        if (ballList) {
            ballList->insert(ballList->end(), balls.begin(), balls.end());
            StorageHandler::SaveLater(SaveChange().add(*ballList));
        } else {
            StorageHandler::SaveLater(SaveChange().add(balls));
        }
        report.ballsCreated = true;
    }
    return report;
}

// Uses the built-in thresholds and, through the default argument, no ball list, so the balls are
// only written to the file.
FirstRunReport runFirstRunSetup(int todayDayOfYear) { return runFirstRunSetup(todayDayOfYear, makeScoreList()); }

}   // namespace tollivex
