// The default content and the first-run setup.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;

namespace {

// The names under which the setup stores its data; with ".bin" added they are also the names of
// the golden files.
const char* const kFiles[] = {"Painfo", "Levels", "Achievements", "UpgBallStats"};

// A data folder of its own and an empty settings store backed by it.
class FirstRun : public ::testing::Test {
protected:
    // A member, so the folder outlives TearDown and is removed after the settings store has let go
    // of it.
    storetest::TempDir dir{"first-run"};
    // The data folder and the settings store are shared by the whole process, so every test points
    // both at its own folder.
    void SetUp() override {
        StorageHandler::setDataFolder(dir.path());
        platform::Settings::store().attach(dir.path());
    }
    // Puts an unattached, empty store in place, so one test's settings do not reach the next.
    void TearDown() override { platform::Settings::store() = platform::SettingsStore(); }
    std::vector<std::uint8_t> bytesOf(const char* name) { return storetest::readBytes(StorageHandler::filePath(name)); }
    // Throws if the file does not exist, so a missing file fails the test instead of giving a time
    // that could compare equal.
    fs::file_time_type timeOf(const char* name) { return fs::last_write_time(StorageHandler::filePath(name)); }
};

}   // namespace

// The game's defaults encode to exactly the bytes Mono wrote for the same C# content.
TEST(DefaultContentTest, DefaultsAreTheMonoFixtures) {
    // Compared byte for byte and without touching the data folder: a changed default fails here,
    // and so does a field added to the format or moved within it.
    const fs::path d = storetest::goldenDir() / "defaults";
    EXPECT_EQ(saveformat::encode(makeDefaultAccount()), storetest::readBytes(d / "Painfo.bin"));
    EXPECT_EQ(saveformat::encode(makeDefaultLevels()), storetest::readBytes(d / "Levels.bin"));
    EXPECT_EQ(saveformat::encode(makeDefaultAchievements()), storetest::readBytes(d / "Achievements.bin"));
    EXPECT_EQ(saveformat::encode(makeDefaultBalls()), storetest::readBytes(d / "UpgBallStats.bin"));
}

TEST(DefaultContentTest, AccountDefaults) {
    // Checks the type's own initial values, which the setup must also store:
    // OnlyPainfoMissingClearsSettingsAndKeepsLevels compares the saved account with
    // PlayerAccount{}.
    const PlayerAccount a;
    EXPECT_EQ(a.totalCoinCount, 0);
    EXPECT_EQ(a.totalDiamondCount, 5);
    EXPECT_EQ(a.activePlayerBall, "Simple White Ball");
    EXPECT_EQ(a.activeBallSpeed, 5.0f);
    EXPECT_EQ(a.activeBallJump, 5.0f);
    EXPECT_EQ(a.activeBallHealth, 70.0f);
    EXPECT_EQ(a.activeBallRushPower, 7.0f);
    EXPECT_EQ(a.activeBallRushDuration, 0.0f);
    for (int count : {a.portableSmallHourglassCount, a.portableBigHourglassCount, a.portableNewHourglassCount,
                      a.coinAttractorFruitCount, a.smallHealFruitCount, a.bigHealFruitCount, a.freshHealFruitCount})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(a.resurrectionFruitCount, 10);
    EXPECT_EQ(a.ownBallList, std::vector<std::string>{"Simple White Ball"});
}

TEST(DefaultContentTest, MapHasSevenChaptersAndThreeUnlockedLevels) {
    const auto chapters = makeDefaultLevels();
    // Fatal, because the loop below indexes seven chapters and would otherwise read past the end.
    ASSERT_EQ(chapters.size(), 7u);
    const std::size_t sizes[] = {24, 24, 24, 24, 24, 24, 5};
    std::vector<std::string> unlocked;
    for (std::size_t c = 0; c < 7; ++c) {
        EXPECT_EQ(chapters[c].levels.size(), sizes[c]) << chapters[c].ChapterName;
        // The chapters' own flags stay false even where a first level is open; the two flags are
        // independent in the defaults.
        EXPECT_FALSE(chapters[c].isUnlocked);
        for (const LevelDetails& l : chapters[c].levels)
            if (l.isUnlocked) unlocked.push_back(chapters[c].ChapterName + " " + std::to_string(l.LevelNumber));
    }
    // Collected in map order, from chapters 0, 3 and 6, so this also pins where those chapters
    // stand.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Valley 1", "Valley Time Attack 1", "Events 1"}));
}

TEST(DefaultContentTest, ThresholdSpotChecks) {
    struct Row {
        // The chapter counts from 0 and the level from 1, as the player sees it: {2, 9} reads
        // chapters[2].levels[8].
        std::size_t chapter, level;
        // From the score for three stars down to the score for one.
        std::array<int, 3> thresholds;
    };
    const Row rows[] = {
        {0, 1, {2500, 1800, 1000}},    {3, 1, {2500, 1800, 1000}},   // Time Attack repeats Valley
        {2, 9, {111000, 7000, 1000}},                                // six digits, kept
        {1, 24, {35000, 22000, 1000}}, {5, 16, {26000, 16000, 1000}}, {6, 5, {300000, 150000, 10000}},   // events
    };
    const auto chapters = makeDefaultLevels();
    for (const Row& r : rows)
        EXPECT_EQ(chapters[r.chapter].levels[r.level - 1].scoreForEachStar, r.thresholds)
            << r.chapter << "/" << r.level;
    EXPECT_EQ(chapters[0].levels[8].xAxis, -700);
    EXPECT_EQ(chapters[0].levels[8].yAxis, 0);
    EXPECT_EQ(chapters[2].xAxis, -650);
    EXPECT_EQ(chapters[5].ChapterName, "Space Time Attack");
}

TEST(DefaultContentTest, AchievementsAndBalls) {
    const auto achievements = makeDefaultAchievements();
    // Fatal, since entries up to index 28 are read below.
    ASSERT_EQ(achievements.size(), 34u);
    EXPECT_EQ(achievements[16].header, "Officer-2 Player");
    EXPECT_EQ(achievements[16].requiredCount, 300);
    for (const Achievement& a : achievements) {
        EXPECT_FALSE(a.isCompleted);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        if (a.type == 5) { EXPECT_EQ(a.title.rfind("Fully upgrade ", 0), 0u); }
    }
    const auto balls = makeDefaultBalls();
    ASSERT_EQ(balls.size(), 7u);
    // By reference on purpose: the ball's index comes from its address within the vector, which a
    // copy would not have.
    for (const BallProperties& b : balls) {
        EXPECT_EQ(b.maxUpgradeLevel, 5);
        EXPECT_EQ(b.currentStatValues, b.statValues) << b.name;
        EXPECT_FALSE(b.hasUltimatePower);
        // The seven upgrade achievements stand at 22 to 28 in the order of the balls, so inserting
        // or reordering either list breaks the pairing.
        EXPECT_EQ(achievements[22 + static_cast<std::size_t>(&b - balls.data())].title, "Fully upgrade " + b.name);
    }
    EXPECT_EQ(balls[1].statValues.speed, 5.4f);
}

TEST_F(FirstRun, FreshInstallationWritesFourFilesAndTheSettingsDefaults) {
    platform::Settings::setInt("GameMode", 1);   // to see the clear
    const FirstRunReport r = runFirstRunSetup(1, makeScoreList());
    StorageHandler::settle();   // the files are written by the background writer
    EXPECT_TRUE(r.accountCreated && r.levelsCreated && r.achievementsCreated && r.ballsCreated);
    const fs::path d = storetest::goldenDir() / "defaults";
    // The same golden files as in DefaultsAreTheMonoFixtures, this time against what reached the
    // disk.
    for (const char* f : kFiles) EXPECT_EQ(bytesOf(f), storetest::readBytes(d / (std::string(f) + ".bin"))) << f;
    struct Row {
        const char* key;
        int value;
    };
    const Row rows[] = {
        {"Constant_Login_Day_Count", 0},
        {"Last_Reward_Day", 0},   // 1 January: yesterday is day 0
        {"Coin_Reward_Watch_Ads_Count", 10},
        {"Diamond_Reward_Watch_Ads_Count", 10},
        {"DoubleCoin_Reward_Watch_Ads_Count", 2000},
        {"Pass_Ads_Counter", 0},
        {"soundVolume", 1},
        {"musicVolume", 1},
        {"showTutorial", 1},
        {"cameraSpeed", 80},
        {"canHaveReward", 1},
        {"Can_Play_Daily_level", 1},
    };
    for (const Row& row : rows) {
        // Asked separately so that a key never written is not mistaken for a stored 0, as
        // Pass_Ads_Counter holds.
        EXPECT_TRUE(platform::Settings::hasKey(row.key)) << row.key;
        EXPECT_EQ(platform::Settings::getInt(row.key), row.value) << row.key;
    }
    EXPECT_FALSE(platform::Settings::hasKey("GameMode"));
    // Had the defaults been written again, day 200 would have left 199 here.
    runFirstRunSetup(200);
    EXPECT_EQ(platform::Settings::getInt("Last_Reward_Day"), 0) << "a second start changes nothing";
}

TEST_F(FirstRun, LastRewardDayIsYesterday) {
    runFirstRunSetup(200);
    EXPECT_EQ(platform::Settings::getInt("Last_Reward_Day"), 199);
}

// The four files alone decide whether this is a first run: the settings are emptied beforehand,
// and the setup must still not fill them.
TEST_F(FirstRun, AllFourPresentWritesNothing) {
    runFirstRunSetup(10);
    // The first run's writes must have landed before the times are noted, or a late one would look
    // like a write by the second run.
    StorageHandler::settle();
    platform::Settings::deleteAll();
    // Leaves the store with nothing pending, so changed() at the end can be true only through the
    // second setup.
    platform::Settings::store().flushIfChanged();
    std::map<std::string, fs::file_time_type> before;
    for (const char* f : kFiles) before[f] = timeOf(f);
    const FirstRunReport r = runFirstRunSetup(11);
    // Gives a mistaken write time to land before the file times are compared.
    StorageHandler::settle();
    EXPECT_FALSE(r.accountCreated || r.levelsCreated || r.achievementsCreated || r.ballsCreated);
    for (const char* f : kFiles) EXPECT_EQ(timeOf(f), before[f]) << f;
    EXPECT_FALSE(platform::Settings::hasKey("soundVolume")) << "no settings defaults either";
    EXPECT_FALSE(platform::Settings::store().changed());
}

TEST_F(FirstRun, OnlyAchievementsMissingRebuildsOnlyThem) {
    runFirstRunSetup(10);
    auto account = *StorageHandler::LoadData<PlayerAccount>("Painfo");
    // 777 coins here and a camera speed of 160 below differ from the defaults, 0 and 80, so a
    // rebuilt account or cleared settings would show.
    account.totalCoinCount = 777;
    StorageHandler::SaveData(account, "Painfo");
    platform::Settings::setInt("cameraSpeed", 160);
    fs::remove(StorageHandler::filePath("Achievements"));
    const auto levels = bytesOf("Levels");
    const FirstRunReport r = runFirstRunSetup(11);
    EXPECT_TRUE(r.achievementsCreated);
    EXPECT_FALSE(r.accountCreated || r.levelsCreated || r.ballsCreated);
    EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo")->totalCoinCount, 777);
    EXPECT_EQ(bytesOf("Levels"), levels);
    EXPECT_EQ(platform::Settings::getInt("cameraSpeed"), 160);
    EXPECT_EQ(StorageHandler::LoadData<std::vector<Achievement>>("Achievements"), makeDefaultAchievements());
}

// The account's file is the one tied to the settings: without it they are cleared and given their
// defaults again, while the map's progress is kept.
TEST_F(FirstRun, OnlyPainfoMissingClearsSettingsAndKeepsLevels) {
    runFirstRunSetup(10);
    auto levels = *StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels");
    // Progress that the defaults do not contain, so a rewritten level file could not pass for the
    // saved one.
    levels[0].levels[0].completionScore = 4321;
    levels[0].levels[0].achievedStarCount = 3;
    levels[0].levels[1].isUnlocked = true;
    StorageHandler::SaveData(levels, "Levels");
    // One key that has a default and two that have none: afterwards the first must be back at 80
    // and the others gone.
    platform::Settings::setInt("cameraSpeed", 160);
    platform::Settings::setInt("SelectedChapterIndex", 2);
    platform::Settings::setString("LevelName", "level 1-2");
    fs::remove(StorageHandler::filePath("Painfo"));
    const FirstRunReport r = runFirstRunSetup(42);
    EXPECT_TRUE(r.accountCreated);
    EXPECT_FALSE(r.levelsCreated || r.achievementsCreated || r.ballsCreated);
    EXPECT_EQ(platform::Settings::getInt("cameraSpeed"), 80);
    EXPECT_FALSE(platform::Settings::hasKey("SelectedChapterIndex"));
    EXPECT_FALSE(platform::Settings::hasKey("LevelName"));
    // The day before the second run's day 42, and no longer the 9 left by the first run.
    EXPECT_EQ(platform::Settings::getInt("Last_Reward_Day"), 41);
    EXPECT_EQ(StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels"), levels);
    EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), PlayerAccount{});
}

// The optional third argument hands the new balls to the caller in memory, with no need to read
// the file back.
TEST_F(FirstRun, BallListReceivesTheDefaultBalls) {
    std::vector<BallProperties> ballList;
    runFirstRunSetup(3, makeScoreList(), &ballList);
    EXPECT_EQ(ballList, makeDefaultBalls());
}
