// The result panel: totals and stars, unlocks, high scores, credits, the double-coin advert, interstitials,
// the bonus result and set-up failures. Each case writes the default level map and account, stores the
// results as a finished play would, and activates the panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "economy/GoogleInterstitialAdsCreator.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/ads/Ads.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "results/LevelCompletedScript.h"
#include "support/HeadlessWorld.h"
#include "ui/AlertDailogScript.h"

using namespace platform;
using namespace tollivex;

namespace {

// Runs the full result panel on stored plays and checks its texts, the two saved files and the
// adverts that follow. The fixture builds the panel by hand and keeps it inactive; finish writes
// the play and the fixture's level map, then activates it, which does the scoring, the credit and
// the saving. Tests shape a case by editing the fixture's map before finish, and call reload
// between cases for a new panel. The account file is not rewritten by either call, so credits stay
// in it until a test saves a new account.
struct Play {
    std::string scene = "level 1-5";
    int gameMode = 0;
    int success = 1;
    // Tests name the fields they change, and C++ wants those names in the order declared here.
    // With the defaults a chapter level totals 1000 + 2 x 50 + 10 x 0 = 1100, so a test that needs
    // an exact total sets the health to 0.
    int score = 1000, coin = 7, time = 0, health = 50, diamond = 0;
};

class ResultWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        // The double-coin advert is offered while this count is above zero; wiped settings alone
        // would leave it to the program's default.
        Settings::setInt("DoubleCoin_Reward_Watch_Ads_Count", 2000);
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        levels = makeDefaultLevels();
        StorageHandler::SaveData(levels, "Levels");
        star = Sprite::create("star-lit");
        unlit = Sprite::create("star-unlit");
        hw.world().registerScene("result test", [this](World& w) { build(w); });
        hw.load("result test");
        // Must come before the frames below, in which the wrappers ask for their first adverts.
        AdService::of(hw.world()).scripted()->setFill(true);
        hw.frames(2);   // the wrappers start and their first adverts load
    }

    void build(World& w) {
        GameObject& ads = w.createUnborn("GoogleAds");
        ads.tag = "ads";
        ads.addComponent<GoogleRewardAdsCreator>();
        ads.addComponent<GoogleInterstitialAdsCreator>();
        GameObject& canvas = w.createUnborn("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        canvas.addComponent<AlertDailogScript>().dialogContainer = w.findTemplate("alertDialog");
        GameObject& panel = w.createUnborn("LevelCompletedPanel", &canvas.transform());
        panel.addComponent<RectTransform>();
        // Closed before the script is added, so that it does not run on results that are not
        // stored yet. Activation in finish is what starts it.
        panel.setActive(false);
        auto& r = panel.addComponent<LevelCompletedScript>();
        auto text = [&](const char* name) -> Handle<Text> {
            GameObject& g = w.createUnborn(name, &panel.transform());
            g.addComponent<RectTransform>();
            return &g.addComponent<Text>();
        };
        auto button = [&](const char* name) -> Handle<Button> {
            GameObject& g = w.createUnborn(name, &panel.transform());
            g.addComponent<RectTransform>();
            return &g.addComponent<Button>();
        };
        r.levelTxt = text("Title");
        r.scoreTxt = text("Score");
        r.coinTxt = text("Coin");
        r.timeTxt = text("Time");
        r.healthTxt = text("Health");
        r.totalTxt = text("Total");
        r.highScoreTxt = text("HighScore");
        r.newhighScoreTxt = text("NewHighScore");
        // Starts switched off so that finding it enabled proves that the panel announced a record.
        // The advert button at the end of this method starts hidden for the same reason.
        r.newhighScoreTxt->setEnabled(false);
        r.tryagainTxt = text("TryAgain");
        // The same sprite object is kept in the fixture, and litStars counts by comparing pointers
        // with it.
        r.activeStar = star;
        for (const char* name : {"Star1", "Star2", "Star3"}) {
            GameObject& g = w.createUnborn(name, &panel.transform());
            g.addComponent<RectTransform>();
            auto& image = g.addComponent<Image>();
            image.sprite = unlit;
            r.levelStars.push_back(&image);
        }
        GameObject& d = w.createUnborn("Diamond", &panel.transform());
        d.addComponent<RectTransform>();
        r.diamondImg = &d.addComponent<Image>();
        r.mainmenuBtn = button("MainMenu");
        r.nextLevelBtn = button("Next");
        r.playAgainBtn = button("Again");
        r.showAdsBtn = button("ShowAds");
        r.showAdsBtn->gameObject().setActive(false);
    }

    /// Stores the results of a play, sets the level's thresholds and record, and activates the panel.
    LevelCompletedScript& finish(const Play& p) {
        Settings::setString("LevelName", p.scene);
        Settings::setInt("GameMode", p.gameMode);
        Settings::setInt("LevelSuccess", p.success);
        Settings::setInt("LevelScore", p.score);
        Settings::setInt("LevelCoin", p.coin);
        Settings::setInt("LevelTime", p.time);
        Settings::setInt("LevelHealth", p.health);
        Settings::setInt("LevelDiamond", p.diamond);
        // Written on each call, so what a test changed in the fixture's map is what the panel
        // reads. To build on an earlier result, a test first copies savedLevels() into it.
        StorageHandler::SaveData(levels, "Levels");
        // The panel works out its result during this call; no frame is needed before its texts can
        // be read.
        panel().gameObject().setActive(true);
        StorageHandler::settle();   // its save written and told, as by the next headless frame
        return panel();
    }

    /// A fresh copy of the scene, its advert wrappers started and loaded.
    void reload() {
        // A reference returned by an earlier finish points into the old scene and must not be used
        // after this.
        hw.load("result test");
        hw.frames(2);
    }

    LevelCompletedScript& panel() {
        LevelCompletedScript* found = nullptr;
        // The final true takes in inactive objects, without which the panel could not be found
        // before finish opens it. The result is dereferenced unchecked, so the scene must hold a
        // panel.
        hw.world().forEachObject(
            [&](GameObject& g) {
                if (auto* c = g.getComponent<LevelCompletedScript>()) found = c;
            },
            true);
        return *found;
    }
    std::vector<ChapterDetails> savedLevels() {
        return *StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels");
    }
    PlayerAccount savedAccount() { return *StorageHandler::LoadData<PlayerAccount>("Painfo"); }
    int litStars(LevelCompletedScript& r) {
        int n = 0;
        for (auto& s : r.levelStars) n += s->sprite == star;
        return n;
    }
    // The dialog is recognised by the name its copy gets and by its first child, which holds the
    // header. With no dialog open the answer is false, so a wrong header and a missing dialog look
    // alike here.
    bool dialogOpen(const std::string& header) {
        GameObject* d = hw.find("alertDialog(Clone)");
        return d && d->transform().child(0).gameObject().getComponent<Text>()->text == header;
    }

    testsupport::HeadlessWorld hw;
    std::vector<ChapterDetails> levels;
    std::shared_ptr<Sprite> star, unlit;
};

}   // namespace

TEST_F(ResultWorld, StarsLightAtExactThresholdsAndTheCountNeverFalls) {
    struct Row {
        int total;   // score with health and time 0
        int lit;
    };
    // Thresholds highest first: three stars at 3000, two at 2000, one at 1000.
    const Row rows[] = {{999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {9999, 3}};
    for (const Row& row : rows) {
        levels = makeDefaultLevels();
        // Level 1-5 is record 0, index 4. Reaching a threshold is enough on this panel: 1999
        // lights one star and 2000 lights two.
        levels[0].levels[4].scoreForEachStar = {3000, 2000, 1000};
        reload();
        LevelCompletedScript& r = finish({.score = row.total, .health = 0});
        EXPECT_EQ(r.total, row.total);
        EXPECT_EQ(litStars(r), row.lit) << row.total;
        auto saved = savedLevels();
        EXPECT_EQ(saved[0].levels[4].achievedStarCount, row.lit) << row.total;
        // Each row starts from an untouched map, so the chapter's count equals the stars of this
        // one level.
        EXPECT_EQ(saved[0].collectedStarCount, row.lit) << row.total;
    }
    // A weaker replay keeps the three stars and the high score; the chapter gains nothing.
    levels = savedLevels();
    reload();
    // The last row left 9999 points and three stars. These 1500 points would earn one star alone,
    // so a panel that stored the latest result, or added it to the chapter, would be caught.
    LevelCompletedScript& r = finish({.score = 1500, .health = 0});
    auto saved = savedLevels();
    EXPECT_EQ(saved[0].levels[4].achievedStarCount, 3);
    EXPECT_EQ(saved[0].collectedStarCount, 3);
    EXPECT_EQ(saved[0].levels[4].completionScore, 9999);
    EXPECT_EQ(r.highScoreTxt->text, "High Score \n9999");
    EXPECT_FALSE(r.newhighScoreTxt->enabled());
}

TEST_F(ResultWorld, SuccessTotalsTextsCreditAndNextLevelUnlock) {
    LevelCompletedScript& r = finish({.score = 1200, .coin = 9, .time = 30, .health = 80, .diamond = 1});
    EXPECT_EQ(r.levelTxt->text, "Level 1-5 Success");
    EXPECT_EQ(r.total, 1200 + 2 * 80 + 10 * 30);
    EXPECT_EQ(r.scoreTxt->text, "Score: 1200");
    EXPECT_EQ(r.coinTxt->text, "Coin: 9");
    EXPECT_EQ(r.timeTxt->text, "Time: 30");
    EXPECT_EQ(r.healthTxt->text, "Health: 80");
    EXPECT_EQ(r.totalTxt->text, "Total: 1660");
    EXPECT_TRUE(r.newhighScoreTxt->enabled());
    EXPECT_TRUE(r.diamondImg->enabled());
    EXPECT_FALSE(r.tryagainTxt->gameObject().activeSelf());
    // The account was last written in SetUp, so the default one is the state before this play.
    PlayerAccount before = makeDefaultAccount();
    EXPECT_EQ(savedAccount().totalCoinCount, before.totalCoinCount + 9);
    EXPECT_EQ(savedAccount().totalDiamondCount, before.totalDiamondCount + 1);
    EXPECT_TRUE(savedLevels()[0].levels[5].isUnlocked) << "level 6 opens";
    EXPECT_TRUE(r.showAdsBtn->gameObject().activeSelf()) << "the double-coin advert is offered";
}

TEST_F(ResultWorld, ChapterUnlocksAtLevel23TheFirstTimeOnly) {
    struct Row {
        std::string scene;
        int gameMode;
        int opened;   // chapter record index that opens, -1 for none
    };
    // Records 0 to 2 are the normal chapters, 3 to 5 the time-attack ones and 6 the events.
    // Passing 3-23 therefore opens record 3, while the same scene in time attack is record 5 and
    // has only the events after it.
    const Row rows[] = {{"level 1-23", 0, 1}, {"level 3-23", 0, 3}, {"level 3-23", 1, -1}};
    for (const Row& row : rows) {
        levels = makeDefaultLevels();
        // Locks the chapter the row opens, so the rule has something to open (a new map starts with the
        // first time-attack chapter already open).
        if (row.opened >= 0) levels[row.opened].levels[0].isUnlocked = false;
        reload();
        finish({.scene = row.scene, .gameMode = row.gameMode});
        auto saved = savedLevels();
        // Character 6 of the scene name is the chapter digit: "level 3-23" in mode 1 gives 3 - 1 +
        // 3 = 5. This works for chapters of a single digit.
        int record = std::stoi(row.scene.substr(6, 1)) - 1 + 3 * row.gameMode;
        EXPECT_TRUE(saved[record].levels[23].isUnlocked) << row.scene << " opens level 24";
        if (row.opened >= 0) {
            EXPECT_TRUE(saved[row.opened].levels[0].isUnlocked) << row.scene;
            EXPECT_TRUE(dialogOpen("Chapter " + std::to_string(row.opened + 1) + " Unlocked")) << row.scene;
        } else {
            EXPECT_EQ(saved[6], makeDefaultLevels()[6]) << "the last time-attack chapter opens nothing";
            EXPECT_EQ(hw.find("alertDialog(Clone)"), nullptr) << row.scene;
        }
    }
    // A second pass of 1-23 finds chapter 2 open: no dialog.
    levels = savedLevels();
    // Set by hand, because the map carried over comes from the time-attack row, which did not open
    // chapter 2.
    levels[1].levels[0].isUnlocked = true;
    reload();
    finish({.scene = "level 1-23"});
    EXPECT_EQ(hw.find("alertDialog(Clone)"), nullptr);
}

TEST_F(ResultWorld, LastLevelHasNoNextButtonAndUnlocksNothing) {
    LevelCompletedScript& r = finish({.scene = "level 2-24"});
    EXPECT_FALSE(r.nextLevelBtn->gameObject().activeSelf());
    // The next chapter opens at level 23, so finishing level 24 must leave its lock as it was,
    // whatever the default is.
    EXPECT_EQ(savedLevels()[2].levels[0].isUnlocked, makeDefaultLevels()[2].levels[0].isUnlocked);
}

TEST_F(ResultWorld, EventsUnlockAtTheTwoStarTotalAndNeverAfterEventFive) {
    struct Row {
        int event;
        int score;
        bool opens;
    };
    const Row rows[] = {{1, 1999, false}, {1, 2000, true}, {4, 2000, true}, {5, 999999, false}};
    for (const Row& row : rows) {
        levels = makeDefaultLevels();
        for (auto& l : levels[6].levels) l.scoreForEachStar = {3000, 2000, 1000};
        // Event 1, at index 0, keeps its default state. The later ones are locked so that an
        // unlock can be told from one already there.
        for (std::size_t i = 1; i < levels[6].levels.size(); ++i) levels[6].levels[i].isUnlocked = false;
        reload();
        // Events count time from 6000: a finish at 6000 adds nothing for time.
        LevelCompletedScript& r =
            finish({.scene = "level 0-" + std::to_string(row.event), .score = row.score, .time = 6000, .health = 0});
        EXPECT_EQ(r.total, row.score);
        EXPECT_FALSE(r.nextLevelBtn->gameObject().activeSelf()) << "events never offer a next level";
        auto saved = savedLevels();
        // The next event's index equals the number of the one played: event 1 is index 0 and event
        // 2 is index 1. After event five there is no next one to look at, and the dialog check has
        // to do.
        if (row.event < 5) {
            EXPECT_EQ(saved[6].levels[row.event].isUnlocked, row.opens) << row.event << "/" << row.score;
        }
        EXPECT_EQ(dialogOpen("New Event"), row.opens) << row.event << "/" << row.score;
    }
}

// An event's total weighs the time left ten times, and health twice; the Protect Time event counts its score
// alone. Time left (6000 s less the time taken) is what lifts the first row over the two-star total.
TEST_F(ResultWorld, EventTotalsWeighTheTimeLeftTenTimes) {
    struct Row {
        int event, score, time, health, total;
        bool opens;
    };
    const Row rows[] = {
        {1, 1900, 5990, 0, 2000, true},     // 10 s left: 1900 + 10 x 10
        {2, 1000, 5970, 40, 1380, false},   // 30 s left: 1000 + 2 x 40 + 10 x 30
        {3, 500, 6000, 25, 550, false},     // no time left
        {5, 700, 5000, 50, 700, false},     // Protect Time: the score alone
    };
    for (const Row& row : rows) {
        levels = makeDefaultLevels();
        for (auto& l : levels[6].levels) l.scoreForEachStar = {3000, 2000, 1000};
        for (std::size_t i = 1; i < levels[6].levels.size(); ++i) levels[6].levels[i].isUnlocked = false;
        reload();
        LevelCompletedScript& r = finish({.scene = "level 0-" + std::to_string(row.event),
                                          .score = row.score,
                                          .time = row.time,
                                          .health = row.health});
        // The last row shows that the usual sum is left aside: with 1000 s left and 50 health it
        // would give 700 + 100 + 10000 = 10800, not 700.
        EXPECT_EQ(r.total, row.total) << "event " << row.event;
        EXPECT_EQ(dialogOpen("New Event"), row.opens) << "event " << row.event;
    }
}

TEST_F(ResultWorld, TitlesOfTimeAttackAndEvents) {
    struct Row {
        Play play;
        const char* title;
        const char* tip;   // nullptr on success
    };
    const Row rows[] = {
        {{.scene = "level 1-5", .gameMode = 1, .success = 0},
         "Level 4-5 Failed",
         "Tip: You can use your inventory items and upgrade your ball.  \n Try Again?"},
        {{.scene = "level 1-5", .gameMode = 1}, "Level 1-5 Success", nullptr},
        {{.scene = "level 0-3", .success = 0},
         "Monster Hunt Failed",
         "Tip: Make sure you just hit them on their head.\nTry Again?"},
        {{.scene = "level 0-5", .score = 10}, "Protect Time Success", nullptr},
    };
    for (const Row& row : rows) {
        reload();
        LevelCompletedScript& r = finish(row.play);
        EXPECT_EQ(r.levelTxt->text, row.title);
        EXPECT_EQ(r.tryagainTxt->gameObject().activeSelf(), row.tip != nullptr) << row.title;
        if (row.tip) {
            EXPECT_EQ(r.tryagainTxt->text, row.tip);
            // A failure hides the star objects altogether, so no row of unlit stars is shown.
            EXPECT_FALSE(r.levelStars[0]->gameObject().activeSelf());
        }
    }
}

TEST_F(ResultWorld, FailureCreditsNothing) {
    // Coins and a diamond are given on purpose, as a result worth nothing could not show a wrong
    // credit. Both files are compared whole.
    finish({.success = 0, .coin = 50, .diamond = 1});
    EXPECT_EQ(savedAccount(), makeDefaultAccount());
    EXPECT_EQ(savedLevels(), makeDefaultLevels());
    EXPECT_FALSE(panel().showAdsBtn->gameObject().activeSelf());
}

TEST_F(ResultWorld, DoubleCoinAdvertPaysOnceMoreWhenWatched) {
    LevelCompletedScript& r = finish({.coin = 12, .diamond = 1});
    // Taken after the first credit, so the difference measured below is the advert's payment
    // alone.
    int coinsAfterCredit = savedAccount().totalCoinCount;
    r.showAdsBtn->simulateClick();
    // The button goes at the press and not when the reward arrives, so one result cannot start a
    // second advert.
    EXPECT_FALSE(r.showAdsBtn->gameObject().activeSelf());
    hw.frames(1);
    // Here finish means watched to the end, which earns the reward; the next test uses close for
    // leaving early. The frames after it let the reward reach the panel: 12 coins become 24, and
    // the one diamond is paid twice.
    ASSERT_TRUE(AdService::of(hw.world()).scripted()->finish());
    hw.frames(2);
    EXPECT_EQ(savedAccount().totalCoinCount, coinsAfterCredit + 12);
    EXPECT_EQ(savedAccount().totalDiamondCount, makeDefaultAccount().totalDiamondCount + 2);
    EXPECT_EQ(r.coinTxt->text, "Coin: 24  (x2)");
    EXPECT_EQ(Settings::getInt("DoubleCoin_Reward_Watch_Ads_Count"), 1999);
}

TEST_F(ResultWorld, DoubleCoinAdvertClosedEarlyPaysNothingAndNoCountLeftOffersNone) {
    LevelCompletedScript& r = finish({.coin = 12});
    int coins = savedAccount().totalCoinCount;
    r.showAdsBtn->simulateClick();
    hw.frames(1);
    ASSERT_TRUE(AdService::of(hw.world()).scripted()->close());
    hw.frames(2);
    EXPECT_EQ(savedAccount().totalCoinCount, coins);
    EXPECT_EQ(r.coinTxt->text, "Coin: 12");

    // With no count left the button stays hidden even though the play is a success and an advert
    // can be loaded.
    Settings::setInt("DoubleCoin_Reward_Watch_Ads_Count", 0);
    reload();
    EXPECT_FALSE(finish({}).showAdsBtn->gameObject().activeSelf());
}

TEST_F(ResultWorld, InterstitialAfterSuccessOnlyAndTheSharedCounter) {
    hw.world().registerScene("mainpage", [](World& w) { w.createUnborn("Menu"); });
    auto* provider = AdService::of(hw.world()).scripted();
    // A failure: no interstitial, the counter grows, the scene changes at once.
    Settings::setInt("Pass_Ads_Counter", 2);
    // The counter reaches 3 here and still no advert shows. A failure only adds to the count; it
    // is the next restart from the pause menu that acts on it.
    finish({.success = 0}).mainmenuBtn->simulateClick();
    hw.frames(1);
    EXPECT_FALSE(provider->isShowing());
    EXPECT_EQ(Settings::getInt("Pass_Ads_Counter"), 3);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");

    // A success: the interstitial shows, the scene waits for it to close, the counter resets.
    reload();
    // The leftover count of 3 plays no part: a success shows the loaded interstitial and sets the
    // count to 0. Until the provider closes it, the scene must stay where it is.
    finish({}).mainmenuBtn->simulateClick();
    hw.frames(1);
    EXPECT_TRUE(provider->isShowing());
    EXPECT_EQ(provider->shown().format, AdFormat::Interstitial);
    EXPECT_EQ(Settings::getInt("Pass_Ads_Counter"), 0);
    EXPECT_EQ(hw.world().activeSceneName(), "result test");
    provider->close();
    hw.frames(2);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
}

TEST_F(ResultWorld, NextAndReplayScenes) {
    hw.world().registerScene("level 1-6", [](World& w) { w.createUnborn("L"); });
    // A loaded interstitial would hold the scene change back after this success. The reload that
    // follows gives new wrappers, which then find nothing to load.
    AdService::of(hw.world()).scripted()->setFill(false);
    reload();
    finish({.gameMode = 1}).nextLevelBtn->simulateClick();
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "level 1-6") << "time attack goes on in the same scenes";
}

TEST_F(ResultWorld, BonusResult) {
    LevelCompletedScript& won = finish({.scene = "level 0-x", .score = 500, .coin = 30, .health = 10});
    // Bonus health counts twice as in a level: 500 + 2 x 10 = 520. All three stars are lit.
    EXPECT_EQ(won.levelTxt->text, "Bonus Completed");
    EXPECT_EQ(litStars(won), 3);
    EXPECT_FALSE(won.highScoreTxt->gameObject().activeSelf());
    EXPECT_FALSE(won.nextLevelBtn->gameObject().activeSelf());
    EXPECT_FALSE(won.playAgainBtn->gameObject().activeSelf());
    EXPECT_FALSE(won.showAdsBtn->gameObject().activeSelf()) << "no advert for the bonus";
    EXPECT_EQ(won.totalTxt->text, "Total: 520");
    EXPECT_EQ(savedAccount().totalCoinCount, makeDefaultAccount().totalCoinCount + 30);

    // The win above has already credited 30 coins, so the account is reset before the lost bonus
    // is compared with the default one.
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    reload();
    LevelCompletedScript& lost = finish({.scene = "level 0-x", .success = 0, .coin = 30});
    EXPECT_EQ(lost.levelTxt->text, "Bonus Failed.. ");
    EXPECT_EQ(lost.tryagainTxt->text, "Maybe Tomorrow..");
    EXPECT_TRUE(lost.mainmenuBtn->gameObject().activeSelf());
    EXPECT_FALSE(lost.playAgainBtn->gameObject().activeSelf());
    EXPECT_EQ(savedAccount(), makeDefaultAccount());
}

TEST_F(ResultWorld, ASetUpFailureShowsWhatFailedAndSavesNothing) {
    struct Row {
        std::string scene;
        bool removeMap;
        const char* title;
    };
    const Row rows[] = {
        {"level 1-5", true, "Results unavailable: the level map could not be read"},
        {"level one-5", false, "Results unavailable: the level name \"level one-5\" cannot be read"},
        {"level 1-25", false, "Results unavailable: level 25 is not in chapter 1"},
        {"level 9-1", false, "Results unavailable: chapter 9 is not in the level map"},
    };
    for (const Row& row : rows) {
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        levels = makeDefaultLevels();
        reload();
        // Stored by hand because finish would write the level map again and undo the removal in
        // the first row. Success and 40 coins make the play worth a credit, so an unchanged
        // account means that the panel stopped before paying.
        Settings::setString("LevelName", row.scene);
        Settings::setInt("LevelSuccess", 1);
        Settings::setInt("LevelCoin", 40);
        if (!row.removeMap) StorageHandler::SaveData(levels, "Levels");
        else std::filesystem::remove(StorageHandler::filePath("Levels"));
        panel().gameObject().setActive(true);
        EXPECT_EQ(panel().levelTxt->text, row.title);
        EXPECT_EQ(savedAccount(), makeDefaultAccount()) << row.scene << ": nothing credited";
    }
}

TEST_F(ResultWorld, AFailedSaveIsToldNotShownAsACredit) {
    // A folder where the level map's new content would be written makes its save fail (root ignores permissions).
    std::filesystem::path blocker = StorageHandler::filePath("Levels");
    blocker += ".pending";
    LevelCompletedScript* r = nullptr;
    {
        std::filesystem::create_directories(blocker);
        // The map that finish itself saves runs into the folder too, but the one from SetUp stays
        // in place for the panel to read. The failure is therefore met at the panel's own save,
        // and the folder may go once finish has settled it.
        r = &finish({.coin = 9});
        std::filesystem::remove_all(blocker);
    }
    EXPECT_EQ(r->levelTxt->text, "Results unavailable: the progress could not be saved");
    EXPECT_FALSE(r->nextLevelBtn->gameObject().activeSelf()) << "only the way back to the menu stays";
    EXPECT_FALSE(r->playAgainBtn->gameObject().activeSelf());
    EXPECT_TRUE(r->mainmenuBtn->gameObject().activeSelf());
    EXPECT_NE(r->coinTxt->text, "Coin: 9") << "no credit line for a credit that was not kept";
}

TEST_F(ResultWorld, AMapThatEndsAtThePlayedChapterOpensNothingAfterLevel23) {
    levels = makeDefaultLevels();
    // Level 3-23 would open record 3, which is now past the end. The panel must open level 24,
    // skip the chapter and its dialog, and not add a record.
    levels.resize(3);   // a damaged map: the Space chapter is the last record
    reload();
    LevelCompletedScript& r = finish({.scene = "level 3-23"});
    EXPECT_EQ(r.levelTxt->text, "Level 3-23 Success");
    EXPECT_EQ(savedLevels().size(), 3u);
    EXPECT_TRUE(savedLevels()[2].levels[23].isUnlocked);
    EXPECT_EQ(hw.find("alertDialog(Clone)"), nullptr);
}

// The account stores coins and diamonds as Int32: a win and its doubled coins stop at the largest count.
TEST_F(ResultWorld, CoinsAndDiamondsStopAtTheLargestCountTheAccountStores) {
    PlayerAccount rich = makeDefaultAccount();
    // Five below the limit, so the 9 coins would pass it by 4 and the sum would no longer fit. The
    // diamonds are already at the limit.
    rich.totalCoinCount = 2147483647 - 5;
    rich.totalDiamondCount = 2147483647;
    StorageHandler::SaveData(rich, "Painfo");
    LevelCompletedScript& r = finish({.coin = 9, .diamond = 1});
    EXPECT_EQ(savedAccount().totalCoinCount, 2147483647);
    EXPECT_EQ(savedAccount().totalDiamondCount, 2147483647);
    // The advert pays the 9 coins and the diamond again through its own credit, so the limit has
    // to hold there as well.
    r.showAdsBtn->simulateClick();
    hw.frames(1);
    ASSERT_TRUE(AdService::of(hw.world()).scripted()->finish());
    hw.frames(2);
    EXPECT_EQ(savedAccount().totalCoinCount, 2147483647);
    EXPECT_EQ(savedAccount().totalDiamondCount, 2147483647);
}
