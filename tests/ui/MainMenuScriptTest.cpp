// The shipped main menu: the music and click kept across the menu screens and the music started again after a
// level, the volumes from the options, the leave confirmation and the daily-reward refusal that never stack,
// and the screens its buttons open.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"
#include "ui/MainMenuScript.h"

using namespace platform;
using namespace tollivex;

namespace {

// Runs the shipped main page with known settings and checks what its buttons open and which sounds
// outlive a change of scene. MainMenuScript holds the music and the click in static handles; the
// tests compare these with the world's kept roots and tagged objects to tell a surviving source
// from a second copy. Buttons are pressed through simulateClick, and a frame must run before the
// scene or dialog that follows is read.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        Settings::setInt("musicVolume", 1);
        Settings::setInt("soundVolume", 1);
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
        // These four screens are registered as one bare object, so a press can be followed to them
        // without their own scripts taking part.
        for (const char* name : {"shop", "achievement", "options", "rewardpage"})
            hw.world().registerScene(name, [](World& w) { w.createUnborn("Screen"); });
        open("mainpage");
    }
    void open(const std::string& scene) {
        hw.load(scene);
        hw.frames(1);
    }
    // Returns the script's own handle by reference, so a later call sees what the latest visit
    // stored. A test that wants to remember the earlier source has to copy it, as first does.
    Handle<AudioSource>& music() { return MainMenuScript::amusicSource; }
    Handle<AudioSource>& click() { return MainMenuScript::aaudioSource; }
    // The source's own game object must be a kept root; being the child of one is not enough. An
    // empty handle gives false before it is dereferenced.
    bool kept(const Handle<AudioSource>& source) {
        const auto& roots = hw.world().keptRoots();
        return source &&
               std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &source->gameObject(); });
    }
    std::size_t tagged(const char* tag) { return hw.world().findGameObjectsWithTag(tag).size(); }
    Button& button(const char* name) { return *hw.find(std::string("Canvas/") + name)->getComponent<Button>(); }
    // Searches the canvas's direct children and returns raw pointers, so the list has to be taken
    // again once a frame may have removed a dialog.
    std::vector<GameObject*> dialogs() {
        std::vector<GameObject*> out;
        Transform& canvas = hw.find("Canvas")->transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name == "alertDialog(Clone)") out.push_back(&canvas.child(i).gameObject());
        return out;
    }
    std::string textOf(GameObject& dialog, int child) {
        return dialog.transform().child(child).gameObject().getComponent<Text>()->text;
    }
    // Index 0 is Yes and 1 is No, in the same button order as the template's.
    Button& dialogButton(GameObject& dialog, int index) {
        return *dialog.transform().child(2).child(index).gameObject().getComponent<Button>();
    }

    testsupport::HeadlessWorld hw;
};

}   // namespace

TEST_F(MainMenu, MusicPlaysOnThroughTheMenusAndStartsAgainAfterALevel) {
    Handle<AudioSource> first = music();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(kept(first));
    EXPECT_TRUE(kept(click()));
    EXPECT_FALSE(click()->isPlaying()) << "the click is kept, not played";
    hw.seconds(1);
    double before = first->time();

    // Through another menu screen and back: the same source, never restarted, never doubled.
    open("credits");
    hw.seconds(0.5);
    EXPECT_TRUE(first->isPlaying());
    open("mainpage");
    EXPECT_EQ(music(), first);
    // The time before was about 1 s, so the bar is about 1.4 s. Music begun anew in the credits
    // would stand near 0.5 s.
    EXPECT_GT(first->time(), before + 0.4);
    EXPECT_EQ(tagged("menuplayer"), 1u);
    EXPECT_EQ(tagged("audioplayer"), 1u);

    // A level stops the menu music by destroying it; the next visit starts the menu's own from the beginning.
    Settings::setInt("showTutorial", 0);
    open("level 1-1");
    hw.frames(1);
    // The handle turns false when its object is destroyed, so the old copy can still be asked
    // about a source that is gone.
    EXPECT_FALSE(first);
    EXPECT_EQ(hw.world().findWithTag("menuplayer"), nullptr);
    open("mainpage");
    ASSERT_TRUE(music());
    EXPECT_TRUE(music()->isPlaying());
    // One frame has run since the page opened, far below 0.1 s, while music that had carried on
    // would be well past it.
    EXPECT_LT(music()->time(), 0.1);
    EXPECT_TRUE(kept(music()));
    EXPECT_EQ(tagged("menuplayer"), 1u);
}

TEST_F(MainMenu, VolumesFollowTheOptionsOnEveryVisit) {
    struct Row {
        int musicVolume, soundVolume;
    };
    // The sources are kept between visits, so a visit has to set the volume on one that already
    // exists. The first two rows differ in their two values and would show them swapped; the last
    // turns both up again from 0.
    for (Row row : {Row{0, 1}, Row{1, 0}, Row{0, 0}, Row{1, 1}}) {
        Settings::setInt("musicVolume", row.musicVolume);
        Settings::setInt("soundVolume", row.soundVolume);
        open("mainpage");
        EXPECT_EQ(music()->volume, float(row.musicVolume)) << row.musicVolume << "/" << row.soundVolume;
        EXPECT_EQ(click()->volume, float(row.soundVolume)) << row.musicVolume << "/" << row.soundVolume;
    }
}

// The two presses come without a frame between them, so the second meets the first one's dialog
// before the world has moved on.
TEST_F(MainMenu, TheLeaveConfirmationIsNeverStacked) {
    button("Exit Button").simulateClick();
    button("Exit Button").simulateClick();
    hw.frames(1);
    auto open = dialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(textOf(*open[0], 0), "Are You Sure?");
    EXPECT_EQ(textOf(*open[0], 1), "Are You Sure You Want to Leave?");

    ASSERT_TRUE(dialogButton(*open[0], 1).simulateClick());   // No
    hw.frames(1);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(hw.world().quitRequested());

    // The answer No must also clear the way for a new confirmation: whatever prevents stacking may
    // not outlast the dialog.
    button("Exit Button").simulateClick();
    hw.frames(1);
    ASSERT_EQ(dialogs().size(), 1u);
    ASSERT_TRUE(dialogButton(*dialogs()[0], 0).simulateClick());   // Yes
    EXPECT_TRUE(hw.world().quitRequested());
}

TEST_F(MainMenu, TheDailyRewardOnceADay) {
    Settings::setInt("canHaveReward", 0);
    button("Daily Reward Button").simulateClick();
    button("Daily Reward Button").simulateClick();
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
    auto open = dialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(textOf(*open[0], 0), "Can't Enter");
    EXPECT_EQ(textOf(*open[0], 1), "   You Have Already Collect Today's Reward. Come Back Tomorrow.   ");

    // The page is not loaded again between the two halves, so the setting has to be read at the
    // press. The refusal is still open here and must not keep the button from working.
    Settings::setInt("canHaveReward", 1);
    button("Daily Reward Button").simulateClick();
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "rewardpage");
}

TEST_F(MainMenu, EachButtonClicksAndOpensItsScreen) {
    struct Row {
        const char* button;
        const char* scene;
    };
    const Row rows[] = {{"Start Button", "gamemode"},
                        {"Shop Button", "shop"},
                        {"Achievements Button", "achievement"},
                        {"Options Button", "options"},
                        {"Credits Button", "credits"}};
    for (const Row& row : rows) {
        open("mainpage");
        // The kept click may still be sounding from the previous row, which would let a silent
        // button pass.
        click()->stop();
        ASSERT_TRUE(button(row.button).simulateClick()) << row.button;
        // Checked before the frame that changes the scene, so the sound has to start with the
        // press.
        EXPECT_TRUE(click()->isPlaying()) << row.button;
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), row.scene) << row.button;
    }
}

TEST_F(MainMenu, TheCreditsLeadBackWithoutRestartingTheMusic) {
    Handle<AudioSource> first = music();
    button("Credits Button").simulateClick();
    hw.frames(2);
    ASSERT_EQ(hw.world().activeSceneName(), "credits");
    ASSERT_TRUE(button("Main Menu Button").simulateClick());
    hw.frames(2);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
    // Equal handles mean that the page took up the source it found on its return instead of making
    // another.
    EXPECT_EQ(music(), first);
    EXPECT_TRUE(first->isPlaying());
}
