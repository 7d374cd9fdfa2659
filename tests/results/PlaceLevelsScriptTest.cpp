// The level map on the shipped "chapters" and "levels" screens: which records each mode shows, the names and
// pictures of the buttons, the map's strict star rule, the events map and its tutorial, and where the buttons
// lead.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "results/PlaceLevelsScript.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Tests edit the in-memory levels first and then call open, which saves them before loading the
// screen. An edit made after open reaches the stored records only at the next open.
class LevelMap : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        // Only the account is saved here; the level records wait for open, so that each test can
        // change them first.
        levels = makeDefaultLevels();
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    }

    /// Opens a map screen for the given mode and chapter, as the screens before it leave the settings.
    void open(const std::string& scene, int gameMode, int chapterIndex = 0) {
        // The chapter index counts within the mode: mode 1 with index 1 means record 1 + 3 = 4.
        // Index 6 in mode 0 selects the events record.
        Settings::setInt("GameMode", gameMode);
        Settings::setInt("SelectedChapterIndex", chapterIndex);
        // Saved before the load, so the screen finds this test's records when it starts.
        StorageHandler::SaveData(levels, "Levels");
        hw.load(scene);
        hw.frames(1);
    }

    /// The chapter buttons in the order the screen made them.
    std::vector<GameObject*> chapterButtons() {
        // The pointers belong to the loaded scene, so fetch them again after every open.
        std::vector<GameObject*> out;
        Transform& holder = hw.find("LevelsCanvas/Chapters")->transform();
        for (int i = 0; i < holder.childCount(); ++i) out.push_back(&holder.child(i).gameObject());
        return out;
    }
    // Searches the child and everything below it, so a label nested inside a button or dialog is
    // found too; imageOf looks only at the child itself.
    Text& textOf(GameObject& g, int child) {
        return *g.transform().child(child).gameObject().getComponentInChildren<Text>();
    }
    Image& imageOf(GameObject& g, int child) { return *g.transform().child(child).gameObject().getComponent<Image>(); }
    GameObject& level(const std::string& name) {
        GameObject* g = hw.find("LevelsCanvas/" + name);
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    /// A click sound source like the one the main menu keeps.
    AudioSource& keptClick() {
        // Must exist before the click under test. Marking it dontDestroyOnLoad keeps the returned
        // reference usable when the click replaces the scene.
        GameObject& g = hw.world().createObject("AudioController");
        g.tag = "audioplayer";
        auto& source = g.addComponent<AudioSource>();
        source.clip = AudioClip::silence("click", 0.5);
        hw.world().dontDestroyOnLoad(g);
        return source;
    }

    testsupport::HeadlessWorld hw;
    std::vector<ChapterDetails> levels;
};

}   // namespace

TEST_F(LevelMap, ChapterScreenShowsTheThreeChaptersOfTheMode) {
    struct Row {
        int gameMode;
        std::vector<std::string> names, sprites;
    };
    const Row rows[] = {
        {0, {"Valley", "Dungeon", "Space"}, {"chapter-valley", "chapter-dungeon", "chapter-space"}},
        {1,
         {"Valley Time Attack", "Dungeon Time Attack", "Space Time Attack"},
         {"chapter-valley-time", "chapter-dungeon-time", "chapter-space-time"}},
    };
    // Records 0 to 6 get 10 to 16 stars, so a label drawn from the wrong record shows the wrong
    // number.
    for (int i = 0; i < 7; ++i) levels[i].collectedStarCount = 10 + i;   // each record its own count
    for (const Row& row : rows) {
        open("chapters", row.gameMode);
        auto buttons = chapterButtons();
        ASSERT_EQ(buttons.size(), 3u) << "mode " << row.gameMode;
        for (int c = 0; c < 3; ++c) {
            // Each mode owns three consecutive records. In mode 1 the last button, c = 2, is
            // record 5, and its label starts with "15/".
            int record = c + 3 * row.gameMode;
            EXPECT_EQ(textOf(*buttons[c], 1).text, row.names[c]);
            EXPECT_EQ(textOf(*buttons[c], 1).color, Color::white());
            EXPECT_EQ(imageOf(*buttons[c], 0).sprite->name, row.sprites[c]);
            EXPECT_EQ(textOf(*buttons[c], 2).text,
                      std::to_string(10 + record) + "/" + std::to_string(levels[record].totalStarCount));
            // Placed at the record's point inside the holder.
            EXPECT_EQ(buttons[c]->getComponent<RectTransform>()->anchoredPosition.x, float(levels[record].xAxis));
        }
    }
}

TEST_F(LevelMap, ATimeAttackChapterClickWritesTheChapterWithinTheModeAndTheLevelScreenAddsTheModeBack) {
    AudioSource& click = keptClick();
    // Records 4 and 1 get opposite locks for the same level, so an open picture on "level 2-3" can
    // only come from the time-attack record.
    levels[4].levels[2].isUnlocked = true;    // Dungeon Time Attack, level 3
    levels[1].levels[2].isUnlocked = false;   // the Dungeon's own level 3 stays locked
    open("chapters", 1);
    ASSERT_TRUE(imageOf(*chapterButtons()[1], 0).gameObject().getComponent<Button>()->simulateClick());
    EXPECT_TRUE(click.isPlaying());
    hw.frames(2);
    EXPECT_EQ(hw.world().activeSceneName(), "levels");
    // The setting keeps the index within the mode, 1, while the static field holds the full record
    // index, 1 + 3 = 4.
    EXPECT_EQ(Settings::getInt("SelectedChapterIndex"), 1);
    EXPECT_EQ(PlaceLevelsScript::selectedChapterIndex, 4);

    // Named like the Dungeon's levels, pictured by the time-attack record.
    EXPECT_EQ(level("level 2-3").getComponent<Image>()->sprite->name, "level-open");
    EXPECT_EQ(level("level 2-4").getComponent<Image>()->sprite->name, "level-locked");
    EXPECT_TRUE(hw.find("LevelsCanvas/Dungeon")->activeSelf());
    EXPECT_EQ(hw.find("LevelsCanvas/Valley"), nullptr) << "the other backgrounds stay hidden";
    // Registered before the click so that the scene named by the button can be loaded.
    hw.world().registerScene("level 2-3", [](World& w) { w.createUnborn("Level"); });
    WidgetSystem::of(hw.world()).clickObject(level("level 2-3"));
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "level 2-3") << "the same scene as the Dungeon's level 3";
}

TEST_F(LevelMap, TheSpaceChapterSetsTheSpaceSky) {
    // The skybox is static and outlives a test, so it is cleared to prove that this open sets it.
    RenderSettings::skybox = nullptr;
    open("levels", 0, 2);
    EXPECT_TRUE(hw.find("LevelsCanvas/Space")->activeSelf());
    ASSERT_NE(RenderSettings::skybox, nullptr);
    EXPECT_EQ(RenderSettings::skybox->name, "space sky");
}

TEST_F(LevelMap, MapStarsNeedMoreThanTheThresholdWhileTheLabelFollowsTheLock) {
    struct Row {
        int completionScore;
        bool first, second, third;   // children 1, 2, 3: against three-, two- and one-star thresholds
    };
    // Thresholds 2500, 1800, 1000 (three, two, one star).
    const Row rows[] = {{0, false, false, false},   {1000, false, false, false}, {1001, false, false, true},
                        {1800, false, false, true}, {1801, false, true, true},   {2500, false, true, true},
                        {2501, true, true, true}};
    // Every row takes its own level of the first chapter, so one opened screen covers all seven
    // scores.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        LevelDetails& l = levels[0].levels[i];
        l.scoreForEachStar = {2500, 1800, 1000};
        l.completionScore = rows[i].completionScore;
        // Locks alternate independently of the scores. Level 1-4 is locked with 1800 points, so
        // its label is white although one star is lit.
        l.isUnlocked = i % 2 == 0;
    }
    open("levels", 0, 0);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        GameObject& button = level("level 1-" + std::to_string(i + 1));
        const bool lit[] = {row.first, row.second, row.third};
        // Child 0 is the label, so star s sits at child s + 1.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(imageOf(button, s + 1).sprite->name, lit[s] ? "star-lit" : "star-unlit")
                << "high score " << row.completionScore << ", star " << s + 1;
        EXPECT_EQ(textOf(button, 0).text, "Level \n" + std::to_string(i + 1));
        EXPECT_EQ(textOf(button, 0).color, i % 2 == 0 ? Color::black() : Color::white());
    }
}

TEST_F(LevelMap, TheEventsMapNamesItsFiveEventsAndExplainsTheUnlockOnce) {
    struct Row {
        int showTutorial;
        bool dialog;
    };
    // Both passes share the same records; only the tutorial setting differs, so it alone decides
    // whether the dialog appears.
    for (Row row : {Row{1, true}, Row{0, false}}) {
        Settings::setInt("showTutorial", row.showTutorial);
        levels[6].levels[1].isUnlocked = true;
        // Index 6 lies past the two modes' six chapter records and opens the events.
        open("levels", 0, 6);
        const char* captions[] = {"Run And Collect", "Survival Game", "Monster Hunt", "Tower Climb", "Protect Time"};
        // Expected colours and pictures follow each record's own lock. The position check adds 30
        // * e, so the first event stays at its recorded x and the fifth moves by 120.
        for (int e = 0; e < 5; ++e) {
            GameObject& button = level("level 0-" + std::to_string(e + 1));
            Text& caption = textOf(button, 0);
            EXPECT_EQ(caption.text, captions[e]);
            EXPECT_EQ(caption.fontSize, 35);
            bool open = levels[6].levels[e].isUnlocked;
            EXPECT_EQ(caption.color, open ? Color::black() : Color::white()) << captions[e];
            EXPECT_EQ(button.getComponent<Image>()->sprite->name, open ? "level-open" : "level-locked");
            // The star images are disabled but their child objects remain, so the lookup by index
            // still works.
            for (int s = 1; s <= 3; ++s) EXPECT_FALSE(imageOf(button, s).enabled()) << "events show no stars";
            // Spread 30 units further apart than their records say.
            EXPECT_EQ(button.getComponent<RectTransform>()->anchoredPosition.x,
                      float(levels[6].levels[e].xAxis + 30 * e));
        }
        // The events have no background name of their own here: they are shown on the Valley's.
        EXPECT_TRUE(hw.find("LevelsCanvas/Valley")->activeSelf());
        GameObject* dialog = hw.find("LevelsCanvas/alertDialog(Clone)");
        EXPECT_EQ(dialog != nullptr, row.dialog);
        // The second pass expects no dialog, so the texts are read only when one was found.
        if (dialog) {
            EXPECT_EQ(textOf(*dialog, 0).text, "Events Info");
            EXPECT_EQ(textOf(*dialog, 1).text,
                      "To unlock new events, you must complete the previous event with a score of 2 stars or higher.");
        }
    }
}

TEST_F(LevelMap, BackAndMainMenuButtons) {
    struct Row {
        std::string scene;
        int chapterIndex;
        const char* button;
        const char* leadsTo;
    };
    const Row rows[] = {{"levels", 6, "Back Button", "chapters"},   // also from the events
                        {"levels", 1, "Back Button", "chapters"},
                        {"chapters", 0, "Back Button", "mainpage"},
                        {"levels", 0, "Main Menu Button", "mainpage"},
                        {"chapters", 0, "Main Menu Button", "mainpage"}};
    // Turns the tutorial off, so the events row opens without its dialog over the map.
    Settings::setInt("showTutorial", 0);
    for (const Row& row : rows) {
        open(row.scene, 0, row.chapterIndex);
        // Asserting the result separates a button that took no click from one that leads to the
        // wrong scene.
        ASSERT_TRUE(hw.find(std::string("LevelsCanvas/") + row.button)->getComponent<Button>()->simulateClick());
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), row.leadsTo) << row.button << " on " << row.scene;
    }
}
