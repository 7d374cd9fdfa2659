// The Time Attack runs of the chapters' levels. Each level's replay (tests/replays/level-C-N.tvxr, recorded by tools/pilot
// from the level's route) finishes the normal run under CTest as replay.level-C-N; here the same inputs play
// the level's Time Attack run (the same scene with "GameMode" 1) from a fresh data folder, as `tollivex
// --headless --replay` does, and must finish before the level's clock (its timeCounter) runs out, with three
// stars (two for Space 9, whose third no run can reach). Hourglasses show in Time Attack and are taken on the
// way, but they change nothing the ball touches.
//
// A failure here after a level was changed means the route needs a look and the replays a new recording:
// `cmake --build <dir> --target valley-replays`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ObjectPath.h"
#include "data/DefaultContent.h"
#include "platform/ads/Ads.h"
#include "platform/ads/Reachability.h"
#include "platform/core/Clock.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

class ChapterTimeAttack : public ::testing::TestWithParam<std::string> {};

std::string textOf(const World& world, const std::string& path) {
    GameObject* g = tollivex::resolveObjectPath(world, path).object;
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
}

std::string spriteOf(const World& world, const std::string& path) {
    GameObject* g = tollivex::resolveObjectPath(world, path).object;
    Image* image = g ? g->getComponent<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "(no sprite at " + path + ")";
}

// The stars a run can earn: three, but for Space 9, whose three-star score (111000) is beyond all its pickups.
int starsReachable(const std::string& level) { return level == "3-9" ? 2 : 3; }

TEST_P(ChapterTimeAttack, TheLevelsReplayFinishesBeforeTheClockEnds) {
    const std::string level = GetParam();
    std::string error;
    auto replay = readReplayFile(std::string(TOLLIVEX_SOURCE_DIR) + "/tests/replays/level-" + level + ".tvxr", error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->complete);
    EXPECT_EQ(replay->header.firstScene, "level " + level);

    // As the headless driver replays: the header's seed and scene, house adverts, a fixed network.
    testsupport::TempDir data;
    tollivex::GameOptions options;
    options.dataDir = data.path();
    options.seed = replay->header.seed;
    options.today = replay->header.today;
    options.firstScene = replay->header.firstScene;
    tollivex::Game game(options);
    // The player's choice of mode comes from the mode selection, after the first-run setup.
    tollivex::runFirstRunSetup(Clock::dayOfYear());
    Settings::setInt("GameMode", 1);
    AdService::of(game.world()).setProvider("house");
    Network::setReachability(Reachability::LocalNetwork);
    ASSERT_TRUE(game.boot());
    Controls controls;
    for (const ControlFrame& frame : replay->frames) {
        controls.apply(game.world(), frame);
        game.frame(frame.dt);
    }

    World& world = game.world();
    EXPECT_EQ(world.activeSceneName(), "level " + level);
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 1);
    EXPECT_GT(Settings::getInt("LevelTime"), 0) << "seconds left on the clock";
    const std::string window = "Canvas/gameCompletePanel/Window/";
    EXPECT_EQ(textOf(world, window + "Title"), "Level " + level + " Success");
    const int earned = starsReachable(level);
    for (int i = 1; i <= 3; ++i) {
        const std::string star = "Star " + std::to_string(i);
        EXPECT_EQ(spriteOf(world, window + "Stars/" + star), i <= earned ? "star-lit" : "star-unlit")
            << star << "; " << textOf(world, window + "Total");
    }
}

// "C-first" to "C-last": levels of chapter C that have a replay so far.
std::vector<std::string> chapterLevels(int chapter, int first, int last) {
    std::vector<std::string> levels;
    for (int n = first; n <= last; ++n) levels.push_back(std::to_string(chapter) + "-" + std::to_string(n));
    return levels;
}

std::vector<std::string> chapterLevels(int chapter, int last) { return chapterLevels(chapter, 1, last); }

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = "Level" + info.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Valley, ChapterTimeAttack, ::testing::ValuesIn(chapterLevels(1, 24)), testName);
INSTANTIATE_TEST_SUITE_P(Dungeon, ChapterTimeAttack, ::testing::ValuesIn(chapterLevels(2, 16)), testName);
// The Dungeon's depths (tools/content/dungeon_depths.py).
INSTANTIATE_TEST_SUITE_P(DungeonDepths, ChapterTimeAttack, ::testing::ValuesIn(chapterLevels(2, 17, 24)), testName);
INSTANTIATE_TEST_SUITE_P(Space, ChapterTimeAttack, ::testing::ValuesIn(chapterLevels(3, 12)), testName);
// The far half of Space (tools/content/space_depths.py).
INSTANTIATE_TEST_SUITE_P(SpaceDepths, ChapterTimeAttack, ::testing::ValuesIn(chapterLevels(3, 13, 24)), testName);

}   // namespace
