// The simple result panel: its failure, bonus and completed displays, the strict star test, the high score and
// the unlock it records, the diamond key consumed once, the last level of a chapter, a credit that cannot be
// saved. Each case stores the results in the panel's own keys and activates the shipped panel template.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/DefaultContent.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "results/ClickAction.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Opens the shipped result panel on one finished play after another and compares what it shows and
// stores with a known start. The fixture's show method saves the account and level map, puts the
// play in the settings, loads the scene anew and lets the panel start. The checks then look up
// widgets by path and load both files back, so they see the saved outcome and not the fixture's
// own copies. The last test needs no world and gives level names straight to the parser.
struct Result {
    std::string name = "level 1-2";
    // The rows fill this struct by position, so the field order matters to them: in {"level 1-2",
    // 0, 2000, 12, 0, 37.9f} the fifth value is the diamond and the sixth the time. Values left
    // off the end keep these defaults.
    int failed = 0, score = 2000, coin = 12, diamond = 0;
    float time = 0;
};

class SimplePanel : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        pa = makeDefaultAccount();
        pa.totalCoinCount = 100;
        levels = makeDefaultLevels();
        hw.world().registerScene("panel test", [this](World& w) {
            GameObject& canvas = w.createUnborn("Canvas");
            canvas.addComponent<Canvas>();
            canvas.addComponent<RectTransform>();
            // Set again at each load of this scene, because the copy made by the earlier load goes
            // away with its scene.
            panel = &w.copyUnborn(*w.findTemplate("simpleResultPanel"), &canvas.transform());
        });
        hw.world().registerScene("blank", [](World&) {});
    }

    /// Stores the files and the keys, then opens the panel and runs its start.
    void show(const Result& r) {
        // The empty scene takes the previous row's panel away before the files and keys change.
        // Both files are then rewritten from the fixture, so credits and unlocks do not add up
        // from row to row unless a test first copies the stored state into pa and levels.
        hw.load("blank");
        ASSERT_TRUE(StorageHandler::SaveData(pa, "Painfo"));
        ASSERT_TRUE(StorageHandler::SaveData(levels, "Levels"));
        settings::isfailed.set(r.failed);
        settings::levelname.set(r.name);
        settings::levelscore.set(r.score);
        settings::levelcoin.set(r.coin);
        settings::leveltime.set(r.time);
        settings::diamond.set(r.diamond);
        hw.load("panel test");
        panel->setActive(true);
        hw.frames(1);
    }
    std::string text(const std::string& part) { return widget(part)->getComponent<Text>()->text; }
    // The lookup passes over inactive objects, so null means missing or hidden, which is what the
    // button checks rely on. The text helper has no guard for that and may be asked only for a
    // part that is showing.
    GameObject* widget(const std::string& part) { return hw.find("Canvas/simpleResultPanel/Window/" + part); }
    bool lit(int star) {
        auto* image = hw.world()
                          .find("Canvas/simpleResultPanel/Window/Stars/Star " + std::to_string(star))
                          ->getComponent<Image>();
        // Compared by name, since the panel's sprites come with the template and the fixture holds
        // no pointer to them. A star without a sprite counts as unlit.
        return image->sprite && image->sprite->name == "star-lit";
    }
    PlayerAccount storedAccount() { return *StorageHandler::LoadData<PlayerAccount>("Painfo"); }
    std::vector<ChapterDetails> storedLevels() {
        return *StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels");
    }

    testsupport::HeadlessWorld hw;
    GameObject* panel = nullptr;
    PlayerAccount pa;
    std::vector<ChapterDetails> levels;
};

}   // namespace

TEST_F(SimplePanel, ShowsFailureBonusOrTheCompletedLevel) {
    struct Row {
        const char* why;
        Result result;
        const char* title;
        const char* score;
        const char* time;
        bool tryShown, tryAgainShown, nextShown;
        int coinsCredited;
    };
    const Row rows[] = {
        {"a failure credits nothing and offers only the try button",
         {"level 1-3", 1, 2000, 12},
         "level 1-3 Failed",
         "",
         "",
         true,
         false,
         false,
         0},
        {"a bonus result credits its coins and shows only its title",
         {"bonus level", 0, 0, 40},
         "bonus level Completed",
         "",
         "",
         false,
         true,
         false,
         40},
        {"a chapter level: its texts, the time cut toward zero",
         {"level 1-2", 0, 2000, 12, 0, 37.9f},
         "level 1-2 Completed",
         "Level Score: 2000",
         "Time Left: 37 sec",
         false,
         true,
         false,
         12},
        {"an event by its name",
         {"level 0-2", 0, 900, 5},
         "level Survive Event Completed",
         "Level Score: 900",
         "Time Left: 0 sec",
         false,
         true,
         false,
         5},
        {"the fifth event by its numbers",
         {"level 0-5", 0, 900, 5},
         "level 0-5 Completed",
         "Level Score: 900",
         "Time Left: 0 sec",
         false,
         true,
         false,
         5},
        {"a level named by its number alone is the Valley's",
         {"level 1", 0, 900, 3},
         "level 1 Completed",
         "Level Score: 900",
         "Time Left: 0 sec",
         false,
         true,
         true,
         3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        show(r.result);
        EXPECT_EQ(text("Title"), r.title);
        EXPECT_EQ(text("Score"), r.score);
        EXPECT_EQ(text("Time"), r.time);
        EXPECT_EQ(widget("Try Button") != nullptr, r.tryShown);
        EXPECT_EQ(widget("Try Again Button") != nullptr, r.tryAgainShown);
        EXPECT_EQ(widget("Next Button") != nullptr, r.nextShown);
        EXPECT_EQ(widget("Again") != nullptr, r.result.failed != 0);
        EXPECT_EQ(storedAccount().totalCoinCount, 100 + r.coinsCredited);
        if (r.result.failed) {
            // On a failure the star objects stay active and their images are turned off, so the
            // lookup still returns them and the image itself has to be asked.
            for (int i = 1; i <= 3; ++i)
                EXPECT_FALSE(hw.world()
                                 .find("Canvas/simpleResultPanel/Window/Stars/Star " + std::to_string(i))
                                 ->getComponent<Image>()
                                 ->enabled());
        }
    }
}

TEST_F(SimplePanel, EachStarNeedsMoreThanItsThreshold) {
    // Star n goes with t[n - 1]: Star 3 lights first, one point above t[2], and Star 1 last, above
    // t[0]. Taking the thresholds from the default map keeps the rows true when its numbers
    // change, as long as they stay in falling order.
    const std::array<int, 3> t = levels[0].levels[1].scoreForEachStar;   // Valley 2, highest first
    struct Row {
        int score;
        bool star1, star2, star3;
    };
    const Row rows[] = {
        {t[2], false, false, false},   // equal to the one-star score: not enough
        {t[2] + 1, false, false, true}, {t[1] + 1, false, true, true},
        {t[0], false, true, true},      {t[0] + 1, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score);
        show({"level 1-2", 0, r.score, 0});
        EXPECT_EQ(lit(1), r.star1);
        EXPECT_EQ(lit(2), r.star2);
        EXPECT_EQ(lit(3), r.star3);
    }
}

TEST_F(SimplePanel, KeepsTheHighScoreAndOpensTheNextLevelOnly) {
    levels[3].levels[4].completionScore = 5000;   // Valley Time Attack 5: the game mode plays no part
    levels[0].levels[4].completionScore = 5000;
    // Level 1-5 is record 0, index 4, so the level it opens is index 5. Its 3000 points are under
    // the stored 5000 and must not replace them.
    show({"level 1-5", 0, 3000, 0});
    std::vector<ChapterDetails> stored = storedLevels();
    EXPECT_EQ(stored[0].levels[4].completionScore, 5000);
    EXPECT_TRUE(stored[0].levels[5].isUnlocked);
    EXPECT_FALSE(stored[3].levels[5].isUnlocked);

    // A chapter's last level: its score is kept, nothing beyond it opens, no next level is offered.
    levels = makeDefaultLevels();
    show({"level 1-24", 0, 3000, 0});
    stored = storedLevels();
    EXPECT_EQ(stored[0].levels[23].completionScore, 3000);
    // Putting the one expected change back lets the whole map be compared with a new one, so a
    // stray unlock in another chapter would fail here too. This leans on the default score being
    // 0.
    stored[0].levels[23].completionScore = 0;
    EXPECT_EQ(stored, makeDefaultLevels());
    EXPECT_EQ(widget("Next Button"), nullptr);
}

TEST_F(SimplePanel, TheDiamondIsPaidOnce) {
    show({"level 1-2", 0, 900, 12, 1});
    EXPECT_EQ(storedAccount().totalDiamondCount, pa.totalDiamondCount + 1);
    EXPECT_EQ(settings::diamond.get(), 0);
    // The same panel again, the key already consumed: coins again, no diamond.
    pa = storedAccount();
    levels = storedLevels();
    // Loaded by hand, because show would store the diamond key afresh and hide whether the panel
    // had cleared it. The coin key is not consumed: the account goes from 100 to 112 and then to
    // 124.
    hw.load("blank");
    hw.load("panel test");
    panel->setActive(true);
    hw.frames(1);
    EXPECT_EQ(storedAccount().totalDiamondCount, pa.totalDiamondCount);
    EXPECT_EQ(storedAccount().totalCoinCount, pa.totalCoinCount + 12);
}

TEST_F(SimplePanel, ACreditThatCannotBeSavedIsNotKept) {
    hw.load("blank");
    ASSERT_TRUE(StorageHandler::SaveData(pa, "Painfo"));
    ASSERT_TRUE(StorageHandler::SaveData(levels, "Levels"));
    {
        // A folder where the level map's new content goes makes the joint save fail.
        std::filesystem::path blocker = StorageHandler::filePath("Levels");
        blocker += ".pending";
        // The folder goes in after both files are saved, or that set-up would fail too, and before
        // the panel opens. For the same reason show, which saves and opens in one go, cannot be
        // used here.
        std::filesystem::create_directories(blocker);
        settings::isfailed.set(0);
        settings::levelname.set("level 1-2");
        settings::levelscore.set(900);
        settings::levelcoin.set(12);
        settings::diamond.set(1);
        hw.load("panel test");
        panel->setActive(true);
        hw.frames(1);
        // The panel's copy in memory must fall back to 100 as well. The account file, checked
        // below, had nothing in its own way; it stays at 100 because it is saved together with the
        // map.
        EXPECT_EQ(panel->getComponent<ClickAction>()->pa.totalCoinCount, 100);
        EXPECT_EQ(text("Again"), "Your coins could not be saved.");
        std::filesystem::remove_all(blocker);
    }
    EXPECT_EQ(storedAccount().totalCoinCount, 100);
    EXPECT_EQ(settings::diamond.get(), 1);   // still owed: the next saved panel pays it
}

TEST(SimplePanelNames, LevelNamesAndTheirPlaces) {
    struct Row {
        const char* name;
        std::optional<ClickAction::Place> place;
    };
    // A name without a chapter gets chapter 1. Chapter 0 is valid, as the events use it, but level
    // 0 is not, and a part that is empty or not a number gives no place at all.
    const Row rows[] = {
        {"level 1-3", ClickAction::Place{1, 3}},
        {"level 0-4", ClickAction::Place{0, 4}},
        {"level 7", ClickAction::Place{1, 7}},
        {"level 3-24", ClickAction::Place{3, 24}},
        {"level 1-", std::nullopt},
        {"level -3", std::nullopt},
        {"level x", std::nullopt},
        {"mainpage", std::nullopt},
        {"level 1-0", std::nullopt},
        {"bonus level", std::nullopt},
    };
    for (const Row& r : rows) {
        auto got = ClickAction::parseLevel(r.name);
        ASSERT_EQ(got.has_value(), r.place.has_value()) << r.name;
        if (got) {
            EXPECT_EQ(got->chapter, r.place->chapter) << r.name;
            EXPECT_EQ(got->level, r.place->level) << r.name;
        }
    }
}
