// A button whose screen is not made yet: the shipped notice over the screen, once, gone after a while.
#include <gtest/gtest.h>

#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"
#include "ui/MapTitle.h"
#include "ui/ScreenNotice.h"

using tollivex::MapTitle;
using tollivex::ScreenNotices;

namespace {
constexpr const char* kNotice = "screenNotice(Clone)";
}

TEST(ScreenNoticeTest, AScreenNotMadeYetIsSaidOnScreenOnceAndTheGameStaysWhereItIs) {
    testsupport::HeadlessWorld hw;
    hw.load("credits");
    hw.frames(1);
    EXPECT_EQ(hw.find(kNotice), nullptr);

    hw.world().loadScene("level 9-9");
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "credits");
    platform::GameObject* notice = hw.find(kNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getComponentInChildren<platform::Text>()->text, ScreenNotices::kText);

    // A second press while it shows starts it again instead of stacking a second one.
    hw.seconds(1.5);
    hw.world().loadScene("level 9-9");
    hw.frames(2);
    EXPECT_EQ(hw.world().findObjectsOfType<tollivex::ScreenNoticeScript>().size(), 1u);
    hw.seconds(2.0);
    EXPECT_NE(hw.find(kNotice), nullptr) << "counted from the second press";
    hw.seconds(1.5);
    EXPECT_EQ(hw.find(kNotice), nullptr);

    // A screen that exists loads as before, with no notice.
    hw.world().loadScene("mainpage");
    hw.frames(2);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
    EXPECT_EQ(hw.find(kNotice), nullptr);
}

TEST(MapTitleTest, EachMapSaysWhatItShows) {
    struct Case {
        bool levels;
        int mode, chapter;
        const char* title;
    };
    const Case cases[] = {
        {false, 0, 0, "Chapters"}, {false, 1, 0, "Time Attack"}, {true, 0, 0, "Valley"},
        {true, 0, 1, "Dungeon"},   {true, 0, 2, "Space"},        {true, 1, 1, "Dungeon Time Attack"},
        {true, 0, 6, "Events"},    {true, 1, 6, "Levels"},       {true, 0, -1, "Levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(MapTitle::titleFor(c.levels, c.mode, c.chapter), c.title);
    }
}
