// Level scene names: one parse and one format, and the names the game must not take for a level.
#include <gtest/gtest.h>

#include "data/LevelName.h"

using tollivex::LevelName;

TEST(LevelNameTest, ScenesOfEveryKindParseAndFormatBack) {
    struct Row {
        const char* scene;
        LevelName level;
        bool eventOrBonus;
    };
    const Row rows[] = {
        {"level 1-1", LevelName::chapterLevel(1, 1), false},
        {"level 3-24", LevelName::chapterLevel(3, 24), false},
        {"level 2-10", LevelName::chapterLevel(2, 10), false},   // "0-" inside a chapter level is no event
        {"level 0-1", LevelName::event(1), true},
        {"level 0-5", LevelName::event(5), true},
        {"level 0-x", LevelName::bonus(), true},
        {"level test", LevelName::test(), false},
    };
    for (const Row& r : rows) {
        auto parsed = LevelName::parse(r.scene);
        ASSERT_TRUE(parsed) << r.scene;
        EXPECT_EQ(*parsed, r.level) << r.scene;
        EXPECT_EQ(r.level.sceneName(), r.scene);
        EXPECT_EQ(parsed->isEventOrBonus(), r.eventOrBonus) << r.scene;
        EXPECT_EQ(tollivex::isEventOrBonusScene(r.scene), r.eventOrBonus) << r.scene;
    }
    EXPECT_EQ(LevelName::parse("level 2-3")->chapter(), 2);
    EXPECT_EQ(LevelName::parse("level 2-3")->number(), 3);
}

TEST(LevelNameTest, NamesThatAreNoLevelParseAsNothing) {
    // Menus (one of them holding "level" in its name), and numbers with a second spelling.
    for (const char* scene : {"levels", "mainpage", "startup", "level", "level ", "level 1", "level 1-", "level -1",
                              "level 1-01", "level 01-1", "level +1-2", "level 1-2 ", "Level 1-1", "level 0-y",
                              "level 1-x", "level 1-2-3", "level 99999999999-1"})
        EXPECT_FALSE(LevelName::parse(scene)) << '"' << scene << '"';
}
