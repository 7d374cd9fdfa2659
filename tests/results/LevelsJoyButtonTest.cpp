// The level and daily-bonus buttons on the shipped screens: a locked level explains itself once at a time, an
// open one starts its scene, and the bonus button spends today's bonus or says it is spent.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "results/LevelsJoyButton.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Everything here starts over for each test: GoogleTest builds a new fixture, so hw exists with
// its own temporary data directory before SetUp saves any records.
class LevelButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings go through static calls and don't belong to the fixture, so keys left by an
        // earlier test are cleared first.
        Settings::deleteAll();
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
        hw.world().registerScene("level 0-x", [](World& w) { w.createUnborn("Bonus"); });
    }
    // The extra frame lets the loaded screen run once before a test looks up or presses its
    // buttons.
    void open(const std::string& scene) {
        hw.load(scene);
        hw.frames(1);
    }
    WidgetSystem& widgets() { return WidgetSystem::of(hw.world()); }
    // Counts direct children of the host with exactly this name; each comparison adds 0 or 1. The
    // host must exist, since the find result is dereferenced.
    int dialogs(const std::string& host) {
        int n = 0;
        Transform& t = hw.find(host)->transform();
        for (int i = 0; i < t.childCount(); ++i) n += t.child(i).gameObject().name == "alertDialog(Clone)";
        return n;
    }
    // Child 0 is the title and child 1 the message. The dialog must be open, so callers assert the
    // count first.
    std::string dialogText(const std::string& host, int child) {
        return hw.find(host + "/alertDialog(Clone)")->transform().child(child).gameObject().getComponent<Text>()->text;
    }

    testsupport::HeadlessWorld hw;
};

}   // namespace

TEST_F(LevelButtons, ALockedLevelExplainsItselfWithOneDialogAtATime) {
    open("levels");
    // Relies on the default records, where level 1-2 is still locked and level 1-1 is open.
    GameObject& locked = *hw.find("LevelsCanvas/level 1-2");
    auto& handler = *locked.getComponent<LevelsJoyButton>();
    // Press and release are sent separately so that Pressed can be read between them; clickObject
    // would leave no such moment.
    ASSERT_TRUE(widgets().pressObject(locked));
    EXPECT_TRUE(handler.Pressed);
    widgets().releaseObject(locked);
    EXPECT_FALSE(handler.Pressed);
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "levels") << "a locked level loads nothing";
    ASSERT_EQ(dialogs("LevelsCanvas"), 1);
    EXPECT_EQ(dialogText("LevelsCanvas", 0), "Locked");
    EXPECT_EQ(dialogText("LevelsCanvas", 1), "Complete Previous Level First.");

    // Pressed again while the dialog is open: still the one dialog.
    widgets().clickObject(locked);
    hw.frames(1);
    EXPECT_EQ(dialogs("LevelsCanvas"), 1);

    // Once it is closed, the next press opens a new one.
    GameObject& dialog = *hw.find("LevelsCanvas/alertDialog(Clone)");
    dialog.transform().child(2).child(2).gameObject().getComponent<Button>()->simulateClick();   // OK
    hw.frames(1);
    EXPECT_EQ(dialogs("LevelsCanvas"), 0);
    widgets().clickObject(locked);
    hw.frames(1);
    EXPECT_EQ(dialogs("LevelsCanvas"), 1);
}

TEST_F(LevelButtons, AnOpenLevelStartsTheSceneNamedByTheButton) {
    hw.world().registerScene("level 1-1", [](World& w) { w.createUnborn("Level"); });
    open("levels");
    // No release follows, so this shows that the press alone starts the level.
    widgets().pressObject(*hw.find("LevelsCanvas/level 1-1"));
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "level 1-1");
}

TEST_F(LevelButtons, TheDailyBonusButton) {
    struct Row {
        int canPlay;   // "Can_Play_Daily_level" when the mode selection opens
        bool starts;   // the bonus level loads
    };
    for (Row row : {Row{1, true}, Row{0, false}}) {
        // Written before the screen opens in each pass, because the first pass leaves the value at
        // 0 and the active scene at "level 0-x".
        Settings::setInt("Can_Play_Daily_level", row.canPlay);
        open("gamemode");
        GameObject& bonus = *hw.find("Canvas/DailyBonusLevel");
        ASSERT_TRUE(bonus.getComponent<LevelsJoyButton>()->BonusBtn);
        widgets().clickObject(bonus);
        hw.frames(1);
        if (row.starts) {
            EXPECT_EQ(hw.world().activeSceneName(), "level 0-x");
            EXPECT_EQ(Settings::getInt("Can_Play_Daily_level"), 0) << "today's bonus is spent";
        } else {
            EXPECT_EQ(hw.world().activeSceneName(), "gamemode");
            ASSERT_EQ(dialogs("Canvas"), 1);
            EXPECT_EQ(dialogText("Canvas", 0), "You Can't");
            EXPECT_EQ(dialogText("Canvas", 1), "You Have Already Played Daily Bonus Level. Come Back Tomorrow");
            widgets().clickObject(bonus);
            hw.frames(1);
            EXPECT_EQ(dialogs("Canvas"), 1) << "never a second dialog";
        }
    }
}
