// The pause menu: pausing and resuming, leaving and restarting with the clock running again, the interstitial
// of every third restart and the counter it shares with the result screen's failures, and the bonus level
// that cannot pause.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "economy/GoogleInterstitialAdsCreator.h"
#include "platform/ads/Ads.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "results/GameLevelMenu.h"
#include "results/LevelCompletedScript.h"
#include "support/HeadlessWorld.h"
#include "ui/AlertDailogScript.h"

using namespace platform;
using namespace tollivex;

namespace {

// Plays the pause menu inside a level scene built in code, pressing its buttons as a player would.
// Opening a scene builds the canvas anew and gives the menu and the advert wrapper two frames to
// start; a press is then followed by a frame or two for the scene change or advert it asks for.
// Restarts and failed plays meet in one stored counter, which outlives the scenes, so the tests
// set or read it directly. The scripted advert provider stands in for the player closing an
// advert.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
        pauseSprite = Sprite::create("icon-pause");
        playSprite = Sprite::create("icon-play");
        for (const char* name : {"level 1-5", "level 0-x"})
            hw.world().registerScene(name, [this](World& w) { build(w); });
        hw.world().registerScene("mainpage", [](World& w) { w.createUnborn("Menu"); });
        open("level 1-5");
    }

    // A level's canvas with its bar of three buttons, the pause control and its panel, and the result panel;
    // the advert object is made once and kept, as the main menu does.
    void build(World& w) {
        // This object outlasts scene loads, so without the check each restart would add another
        // wrapper with its own interstitial.
        if (!w.find("GoogleAds")) {
            GameObject& ads = w.createUnborn("GoogleAds");
            ads.tag = "ads";
            ads.addComponent<GoogleInterstitialAdsCreator>();
        }
        GameObject& canvas = w.createUnborn("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        canvas.addComponent<AlertDailogScript>().dialogContainer = w.findTemplate("alertDialog");
        auto button = [&](const char* name, std::shared_ptr<Sprite> picture) -> Handle<Button> {
            GameObject& g = w.createUnborn(name, &canvas.transform());
            g.addComponent<RectTransform>();
            g.addComponent<Image>().sprite = std::move(picture);
            return &g.addComponent<Button>();
        };
        GameObject& control = w.createUnborn("pauseMenu", &canvas.transform());
        GameObject& panel = w.createUnborn("Pause Panel", &control.transform());
        panel.setActive(false);
        auto& menu = control.addComponent<GameLevelMenu>();
        menu.menuBtn = button("Menu Button", nullptr);
        menu.restartBtn = button("Restart Button", nullptr);
        menu.pauseBtn = button("Pause Button", pauseSprite);
        menu.pauseSprite = pauseSprite;
        menu.playSprite = playSprite;
        menu.pausePanel = &panel;
        GameObject& result = w.copyUnborn(*w.findTemplate("levelCompletedPanel"), &canvas.transform());
        // The copy gets the name by which the failure test looks it up under the canvas.
        result.name = "gameCompletePanel";
    }

    void open(const std::string& scene) {
        hw.load(scene);
        hw.frames(2);   // started, and the first interstitial loaded
    }
    GameLevelMenu& menu() { return *hw.world().findObjectOfType<GameLevelMenu>(); }
    // The lookup is not checked for null, so the button must exist and be active in the open
    // scene.
    Button& bar(const char* name) { return *hw.find(std::string("Canvas/") + name)->getComponent<Button>(); }
    ScriptedAdProvider& ads() { return *AdService::of(hw.world()).scripted(); }

    testsupport::HeadlessWorld hw;
    std::shared_ptr<Sprite> pauseSprite, playSprite;
};

}   // namespace

TEST_F(PauseMenu, PauseShowsThePanelAndStopsTheClockUntilPressedAgain) {
    ASSERT_TRUE(bar("Pause Button").simulateClick());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(menu().isPaused());
    EXPECT_EQ(bar("Pause Button").getComponent<Image>()->sprite, playSprite);
    EXPECT_TRUE(hw.find("Canvas/pauseMenu/Pause Panel"));

    ASSERT_TRUE(bar("Pause Button").simulateClick());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(bar("Pause Button").getComponent<Image>()->sprite, pauseSprite);
    EXPECT_FALSE(hw.find("Canvas/pauseMenu/Pause Panel"));
}

TEST_F(PauseMenu, LeavingOrRestartingFromPauseLeavesNoFrozenClock) {
    for (const char* leave : {"Menu Button", "Restart Button"}) {
        open("level 1-5");
        bar("Pause Button").simulateClick();
        ASSERT_EQ(Time::timeScale(), 0);
        bar(leave).simulateClick();
        // The clock is what matters after a restart, as the scene name is the same before and
        // after. This is the first restart since the settings were wiped, so no advert holds the
        // scene back.
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), std::string(leave) == "Menu Button" ? "mainpage" : "level 1-5");
        EXPECT_EQ(Time::timeScale(), 1) << leave;
    }
}

TEST_F(PauseMenu, EveryThirdRestartShowsALoadedInterstitial) {
    struct Row {
        int counter;   // "Pass_Ads_Counter" before the restart
        bool fill;     // whether an interstitial is loaded
        bool advert;   // the restart shows it
        int counterAfter;
    };
    // A restart adds one and compares the sum with three: 2 becomes 3, so the advert is due and
    // the counter returns to 0. From 7 the sum is 8, which is also enough, so the test is "at
    // least three" and not "a multiple of three". A negative count simply climbs, -3 to -2.
    const Row rows[] = {
        {0, true, false, 1},   {1, true, false, 2}, {2, true, true, 0},   // the third restart from 0
        {2, false, false, 0},                                             // nothing loaded: at once, reset anyway
        {-3, true, false, -2}, {7, true, true, 0},
    };
    for (const Row& row : rows) {
        ads().setFill(row.fill);
        // A new load is asked for after the fill is set, so that the wrapper matches the row and
        // does not go on with what the previous row had loaded.
        hw.world().findObjectOfType<GoogleInterstitialAdsCreator>()->loadInterstitialAd();
        hw.frames(1);
        Settings::setInt("Pass_Ads_Counter", row.counter);
        // The handle turns false when its menu is destroyed. That is the one sign of a reload
        // here, since the scene comes back under the same name.
        Handle<GameLevelMenu> before = &menu();
        bar("Restart Button").simulateClick();
        hw.frames(1);
        EXPECT_EQ(Settings::getInt("Pass_Ads_Counter"), row.counterAfter) << "from " << row.counter;
        EXPECT_EQ(ads().isShowing(), row.advert) << "from " << row.counter;
        EXPECT_EQ(bool(before), row.advert) << "from " << row.counter << ": the scene waits only for an advert";
        if (row.advert) {
            int loads = ads().loadCount();
            ads().close();
            hw.frames(2);
            EXPECT_FALSE(before) << "reloaded once the advert closed";
            EXPECT_GT(ads().loadCount(), loads) << "the next interstitial is on its way";
        }
        EXPECT_EQ(hw.world().activeSceneName(), "level 1-5");
        hw.frames(1);
    }
}

TEST_F(PauseMenu, FailuresOnTheResultScreenBringTheRestartAdvertCloser) {
    // One restart, then a failed play replayed from the result panel: the next restart is the third count.
    bar("Restart Button").simulateClick();
    hw.frames(2);
    ASSERT_EQ(Settings::getInt("Pass_Ads_Counter"), 1);
    Settings::setString("LevelName", "level 1-5");
    Settings::setInt("LevelSuccess", 0);
    // Reached through the canvas's transform because the panel is still closed, and a lookup by
    // path finds active objects only. Once it is open, the path below works.
    GameObject& result = hw.find("Canvas")->transform().find("gameCompletePanel")->gameObject();
    result.setActive(true);
    ASSERT_TRUE(hw.find("Canvas/gameCompletePanel/Window/Play Again Button")->getComponent<Button>()->simulateClick());
    hw.frames(2);
    EXPECT_FALSE(ads().isShowing()) << "no interstitial after a failure";
    EXPECT_EQ(Settings::getInt("Pass_Ads_Counter"), 2);
    EXPECT_EQ(hw.world().activeSceneName(), "level 1-5");

    // The restart made the counter 1 and the failed play made it 2, so this press brings it to 3.
    bar("Restart Button").simulateClick();
    hw.frames(1);
    EXPECT_TRUE(ads().isShowing());
    EXPECT_EQ(Settings::getInt("Pass_Ads_Counter"), 0);
}

TEST_F(PauseMenu, TheBonusLevelCannotPause) {
    open("level 0-x");
    // The button can still be found because its components are switched off and not its object.
    // The refused click shows that the control is dead as well as invisible.
    Button& pause = bar("Pause Button");
    EXPECT_FALSE(pause.enabled());
    EXPECT_FALSE(pause.getComponent<Image>()->enabled());
    EXPECT_FALSE(pause.simulateClick());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(menu().isPaused());
}
