// The shipped mode selection screen: the daily bonus button's picture and caption, and the four buttons with
// the mode they write and the screen they open, each after the click.
#include <gtest/gtest.h>

#include <optional>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "events/GameModesScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "results/PlaceLevelsScript.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

class ModeSelection : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
    }
    /// The mode selection with the click object the main menu keeps (named "AudioController").
    void open() {
        hw.load("gamemode");
        if (!click) {
            GameObject& g = hw.world().createObject("AudioController");
            g.tag = "audioplayer";
            click = &g.addComponent<AudioSource>();
            click->clip = AudioClip::silence("click", 0.5);
            hw.world().dontDestroyOnLoad(g);
        }
        hw.frames(1);
    }
    Image& bonus() { return *hw.find("Canvas/DailyBonusLevel")->getComponent<Image>(); }
    Text& caption() { return *bonus().transform().child(0).gameObject().getComponent<Text>(); }

    testsupport::HeadlessWorld hw;
    Handle<AudioSource> click;
};

}   // namespace

TEST_F(ModeSelection, TheBonusButtonShowsOpenOnlyForOne) {
    struct Row {
        std::optional<int> canPlay;   // absent: never written
        bool open;
    };
    const Row rows[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, false}};
    for (const Row& row : rows) {
        Settings::deleteKey("Can_Play_Daily_level");
        if (row.canPlay) Settings::setInt("Can_Play_Daily_level", *row.canPlay);
        open();
        std::string label = row.canPlay ? std::to_string(*row.canPlay) : "absent";
        EXPECT_EQ(bonus().sprite->name, row.open ? "bonus-open" : "bonus-closed") << label;
        EXPECT_EQ(caption().color, row.open ? Color::black() : Color::white()) << label;
    }
}

TEST_F(ModeSelection, EachButtonWritesItsModeAndOpensItsScreenAfterTheClick) {
    struct Row {
        const char* button;
        int gameMode;       // "GameMode" afterwards
        int chapterIndex;   // "SelectedChapterIndex" afterwards
        const char* scene;
    };
    // Every row starts from a time-attack visit of the Space chapter (mode 1, chapter 2).
    const Row rows[] = {
        {"Normal Button", 0, 2, "chapters"},
        {"Time Attack Button", 1, 2, "chapters"},
        {"Events Button", 0, 6, "levels"},   // the events also after time attack
        {"Main Menu Button", 1, 2, "mainpage"},
    };
    for (const Row& row : rows) {
        Settings::setInt("GameMode", 1);
        Settings::setInt("SelectedChapterIndex", 2);
        open();
        click->stop();
        ASSERT_TRUE(hw.find(std::string("Canvas/") + row.button)->getComponent<Button>()->simulateClick());
        EXPECT_TRUE(click->isPlaying()) << row.button;
        hw.frames(2);
        EXPECT_EQ(hw.world().activeSceneName(), row.scene) << row.button;
        EXPECT_EQ(Settings::getInt("GameMode"), row.gameMode) << row.button;
        EXPECT_EQ(Settings::getInt("SelectedChapterIndex"), row.chapterIndex) << row.button;
        if (row.chapterIndex == 6) {
            // The pair of writes lands the map on the events, not on record 6 + 3.
            EXPECT_EQ(PlaceLevelsScript::selectedChapterIndex, 6);
            EXPECT_TRUE(hw.find("LevelsCanvas/level 0-1"));
        }
    }
}
