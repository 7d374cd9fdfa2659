// The keys' help over the first level: a desktop window's hint, shown once there and never in a run without a
// window, which must not use up the player's one showing either.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/core/Application.h"
#include "platform/store/SettingsStore.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

constexpr const char* kHelp = "Canvas/Controls Help";

class ControlsHelp : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
    }
    void TearDown() override { Application::reset(); }
    /// Plays the first frames of level 1-1; true when the help is up after them.
    bool helpShownAtLevelStart() {
        hw.load("level 1-1");
        hw.frames(2);
        return hw.find(kHelp) != nullptr;
    }
    testsupport::HeadlessWorld hw;
};

}   // namespace

TEST_F(ControlsHelp, ShowsOnceInAWindowAndNeverWithoutOne) {
    struct Case {
        const char* why;
        bool window;
        int shownBefore;   // controlsHelpShown before the level; 0 stands for absent
        bool shows;
        int shownAfter;   // 0: still absent
    };
    const Case cases[] = {
        {"a window's first level shows it and counts it as seen", true, 0, true, 1},
        {"a window shows it only once", true, 1, false, 1},
        {"without a window it stays away and is not counted as seen", false, 0, false, 0},
        {"without a window a seen help stays seen", false, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        settings::controlsHelpShown.erase();
        if (c.shownBefore) settings::controlsHelpShown.set(c.shownBefore);
        Application::setHasWindow(c.window);
        EXPECT_EQ(helpShownAtLevelStart(), c.shows);
        EXPECT_EQ(settings::controlsHelpShown.present(), c.shownAfter != 0);
        EXPECT_EQ(settings::controlsHelpShown.get(), c.shownAfter);
    }
}

TEST_F(ControlsHelp, AWindowlessRunLeavesTheShowingToTheNextWindowedLevel) {
    Application::setHasWindow(false);
    EXPECT_FALSE(helpShownAtLevelStart());
    Application::setHasWindow(true);
    EXPECT_TRUE(helpShownAtLevelStart()) << "the next level in a window still shows it";
    EXPECT_FALSE(helpShownAtLevelStart()) << "and the one after that does not";
}
