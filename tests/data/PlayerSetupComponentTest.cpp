// The first-run setup as the game runs it: the startup scene booted through the headless game, the files and the
// settings file as they are on disk afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "data/DefaultContent.h"
#include "data/PlayerSetupComponent.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Text.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"Painfo", "Levels", "Achievements", "UpgBallStats"};

class PlayerSetup : public ::testing::Test {
protected:
    storetest::TempDir dir{"player-setup"};

    // Boots a game on the data folder, runs one frame (the setup starts), and ends it (the settings flush).
    // Returns the ball list the component built.
    std::vector<BallProperties> bootOnce(platform::Date today) {
        GameOptions o;
        o.dataDir = dir.path();
        o.today = today;
        Game game(o);
        EXPECT_TRUE(game.boot());
        game.frame(kHeadlessFrameTime);
        platform::GameObject* setup = game.world().find("PlayerSetup");
        EXPECT_NE(setup, nullptr);
        auto* c = setup ? setup->getComponent<PlayerSetupComponent>() : nullptr;
        EXPECT_NE(c, nullptr) << "startup.json puts PlayerSetupComponent on \"PlayerSetup\"";
        return c ? c->BallList : std::vector<BallProperties>{};
    }
    fs::path file(const char* name) const { return dir.path() / (std::string(name) + ".bin"); }
    // The settings file as a fresh store reads it.
    platform::SettingsStore settingsOnDisk() const {
        platform::SettingsStore s;
        s.attach(dir.path());
        return s;
    }
    void TearDown() override { platform::Settings::store() = platform::SettingsStore(); }
};

}   // namespace

TEST_F(PlayerSetup, FreshInstallationGetsTheFourDefaultFilesAndTheSettingsDefaults) {
    const auto balls = bootOnce({2026, 6, 15});   // day 166
    const fs::path golden = storetest::goldenDir() / "defaults";
    for (const char* f : kFiles)
        EXPECT_EQ(storetest::readBytes(file(f)), storetest::readBytes(golden / (std::string(f) + ".bin"))) << f;
    EXPECT_EQ(balls, makeDefaultBalls());
    const platform::SettingsStore s = settingsOnDisk();
    struct Row {
        const char* key;
        int value;
    };
    const Row rows[] = {
        {"Constant_Login_Day_Count", 0},
        {"Last_Reward_Day", 165},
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
    for (const Row& r : rows) {
        EXPECT_TRUE(s.hasKey(r.key)) << r.key;
        EXPECT_EQ(s.getInt(r.key), r.value) << r.key;
    }
}

TEST_F(PlayerSetup, OnTheFirstOfJanuaryTheLastRewardDayIsZero) {
    bootOnce({2027, 1, 1});
    EXPECT_EQ(settingsOnDisk().getInt("Last_Reward_Day"), 0);
}

TEST_F(PlayerSetup, ALaterStartWritesNothing) {
    bootOnce({2026, 6, 15});
    platform::Settings::store().attach(dir.path());
    platform::Settings::setInt("cameraSpeed", 160);   // the player's choice since
    platform::Settings::flushIfChanged();
    std::vector<fs::file_time_type> before;
    for (const char* f : kFiles) before.push_back(fs::last_write_time(file(f)));
    const auto settingsBefore = fs::last_write_time(dir.path() / "settings.json");
    const auto balls = bootOnce({2026, 6, 16});
    for (std::size_t i = 0; i < std::size(kFiles); ++i)
        EXPECT_EQ(fs::last_write_time(file(kFiles[i])), before[i]) << kFiles[i];
    EXPECT_EQ(fs::last_write_time(dir.path() / "settings.json"), settingsBefore);
    EXPECT_EQ(settingsOnDisk().getInt("cameraSpeed"), 160);
    EXPECT_TRUE(balls.empty()) << "BallList is only built when the file is missing";
}

// A lost account file is a fresh installation for the settings, but the map progress survives.
TEST_F(PlayerSetup, AMissingAccountClearsTheSettingsAndKeepsTheMap) {
    bootOnce({2026, 6, 15});
    StorageHandler::setDataFolder(dir.path());
    auto levels = *StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels");
    levels[0].levels[0].completionScore = 2600;
    levels[0].levels[0].achievedStarCount = 3;
    levels[0].levels[1].isUnlocked = true;
    StorageHandler::SaveData(levels, "Levels");
    platform::Settings::store().attach(dir.path());
    platform::Settings::setInt("SelectedChapterIndex", 2);
    platform::Settings::setInt("cameraSpeed", 120);
    platform::Settings::flushIfChanged();
    fs::remove(file("Painfo"));
    bootOnce({2026, 6, 20});
    const platform::SettingsStore s = settingsOnDisk();
    EXPECT_FALSE(s.hasKey("SelectedChapterIndex"));
    EXPECT_EQ(s.getInt("cameraSpeed"), 80);
    EXPECT_EQ(s.getInt("Last_Reward_Day"), 170);
    EXPECT_EQ(StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels"), levels);
    EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), PlayerAccount{});
}

// A damaged account file at start: set aside under a name that says so, logged, and the game starts like a fresh
// installation; the damaged bytes are kept and the other files are untouched.
TEST_F(PlayerSetup, ADamagedAccountIsSetAsideAndTheGameStartsAfresh) {
    bootOnce({2026, 6, 15});
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x00};
    storetest::writeBytes(file("Painfo"), damaged);
    const auto levels = storetest::readBytes(file("Levels"));
    std::vector<std::string> errors;
    platform::Log::setSink([&](platform::LogLevel level, std::string_view m) {
        if (level == platform::LogLevel::Error) errors.emplace_back(m);
    });
    bootOnce({2026, 6, 15});
    platform::Log::setSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Painfo.bin"), std::string::npos) << errors[0];
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("Painfo.bin.broken-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(storetest::readBytes(aside[0]), damaged);
    StorageHandler::setDataFolder(dir.path());
    EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), PlayerAccount{});
    EXPECT_EQ(storetest::readBytes(file("Levels")), levels);
    EXPECT_EQ(settingsOnDisk().getInt("cameraSpeed"), 80);
}

// A game started straight in a level (--scene, a level's replay) never passes the startup scene, yet the
// level's result panel needs the account and the level map: the boot makes what is missing, and only that.
TEST_F(PlayerSetup, AGameStartedInALevelGetsTheMissingFilesFirst) {
    GameOptions o;
    o.dataDir = dir.path();
    o.today = platform::Date{2026, 6, 20};
    o.firstScene = "level 1-1";
    {
        Game game(o);
        ASSERT_TRUE(game.boot());
        for (const char* name : kFiles)
            EXPECT_TRUE(fs::exists(file(name))) << name << " before the level's first frame";
        EXPECT_EQ(platform::Settings::getInt("showTutorial"), 1);
        EXPECT_EQ(game.world().activeSceneName(), "level 1-1");
    }
    // A second start finds the files and keeps the player's settings.
    platform::Settings::setInt("showTutorial", 0);
    platform::Settings::flushIfChanged();
    Game again(o);
    ASSERT_TRUE(again.boot());
    EXPECT_EQ(platform::Settings::getInt("showTutorial"), 0);
}

// An account that cannot be read never costs the player's settings (options, daily counters, the pending level
// result): it comes back from its last good copy, is made anew only when there is none, and is left alone when
// it cannot be read now. The main menu tells the player what happened.
TEST_F(PlayerSetup, AnUnreadableAccountKeepsTheSettingsAndTheMainMenuTellsWhatHappened) {
    enum Harm { Damage, Delete, Folder };
    struct Row {
        const char* name;
        bool copy;   // a good copy of the account (coins 300) was kept
        Harm harm;
        std::optional<int> coins;   // the account afterwards; nothing when Painfo.bin must still be the folder
        const char* told;
    };
    const Row rows[] = {
        {"damaged, with a good copy", true, Damage, 300, "The last good copy was restored"},
        {"deleted, with a good copy", true, Delete, 300, "The last good copy was restored"},
        {"damaged, without a copy", false, Damage, 0, "starts anew"},
        {"a folder in its place", true, Folder, std::nullopt, "cannot be read right now"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        bootOnce({2026, 6, 15});
        StorageHandler::setDataFolder(dir.path());
        PlayerAccount account = makeDefaultAccount();
        account.totalCoinCount = 300;
        StorageHandler::SaveData(account, "Painfo");
        account.totalCoinCount = 500;
        StorageHandler::SaveData(account, "Painfo");   // the 300 coins are now the last good copy
        if (!r.copy) fs::remove(dir.path() / "Painfo.bin.bak");
        platform::Settings::store().attach(dir.path());
        platform::Settings::setInt("cameraSpeed", 120);
        platform::Settings::setString("LevelName", "level 1-4");
        platform::Settings::flushIfChanged();
        const auto levels = storetest::readBytes(file("Levels"));
        if (r.harm == Damage) storetest::writeBytes(file("Painfo"), {0x00, 0x01, 0x00});
        if (r.harm != Damage) fs::remove(file("Painfo"));
        if (r.harm == Folder) fs::create_directory(file("Painfo"));
        platform::store::takeNotices();
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
        {
            GameOptions o;
            o.dataDir = dir.path();
            o.today = platform::Date{2026, 6, 16};
            o.firstScene = "mainpage";
            Game game(o);
            ASSERT_TRUE(game.boot());
            game.frame(kHeadlessFrameTime);
            platform::GameObject* dialog = game.world().find("alertDialog(Clone)");
            ASSERT_NE(dialog, nullptr) << "a dialog on the main menu";
            std::string shown;
            for (auto* t : dialog->getComponentsInChildren<platform::Text>(true)) shown += t->text + "|";
            EXPECT_NE(shown.find(r.told), std::string::npos) << shown;
        }
        platform::Log::setSink({});
        const platform::SettingsStore s = settingsOnDisk();
        EXPECT_EQ(s.getInt("cameraSpeed"), 120) << "the settings are never wiped";
        EXPECT_EQ(s.getString("LevelName"), "level 1-4");
        EXPECT_EQ(storetest::readBytes(file("Levels")), levels);
        if (r.coins) {
            const auto now = StorageHandler::LoadData<PlayerAccount>("Painfo");
            ASSERT_TRUE(now);
            EXPECT_EQ(now->totalCoinCount, *r.coins);
        } else {
            EXPECT_TRUE(fs::is_directory(file("Painfo"))) << "left as it is, never replaced";
        }
    }
}

// One bad key in the settings file costs that key alone: it gets its first-run value back, the others stay.
TEST_F(PlayerSetup, ABadSettingGetsItsFirstRunValueAndTheOthersStay) {
    bootOnce({2026, 6, 15});
    platform::Settings::store() = platform::SettingsStore();
    std::ofstream(dir.path() / "settings.json", std::ios::trunc)
        << "{\"format\": \"tollivex-settings\", \"version\": 1, \"int\": {\"cameraSpeed\": 18446744073709551536, "
           "\"soundVolume\": 0, \"musicVolume\": 0, \"showTutorial\": 0, \"SelectedChapterIndex\": 2}}";
    platform::Log::setSink([](platform::LogLevel, std::string_view) {});
    bootOnce({2026, 6, 15});
    platform::Log::setSink({});
    const platform::SettingsStore s = settingsOnDisk();
    EXPECT_EQ(s.getInt("cameraSpeed"), 80);
    EXPECT_EQ(s.getInt("soundVolume"), 0);
    EXPECT_EQ(s.getInt("musicVolume"), 0);
    EXPECT_EQ(s.getInt("showTutorial"), 0);
    EXPECT_EQ(s.getInt("SelectedChapterIndex"), 2);
}
