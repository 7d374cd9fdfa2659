// The owned balls on the shipped main menu: each owned ball's display shows, exact names only, and without
// an account nothing changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {
// Each row of a table saves one ownership list, loads the menu in a new world and looks up the
// displays by path. This list serves twice: as the row that owns everything and as the names
// probed in every row, so displays that must stay hidden are checked as well.
const std::vector<std::string> kBalls = {"Simple White Ball", "Red Metallic Ball", "Blue Matte Ball", "Golf Ball",
                                         "Shiny Ball",        "Wooden Ball",       "Brick Ball"};
}

TEST(MainMenuBallSetter, ShowsTheDisplaysOfTheOwnedBalls) {
    struct Row {
        std::vector<std::string> owned;   // empty: no account file at all
        std::vector<std::string> shown;
    };
    // In the third row "brick ball" differs by case and "Shiny Ball " by a trailing space, so four
    // owned names give only two displays.
    const Row rows[] = {
        {{"Simple White Ball"}, {"Simple White Ball"}},
        {kBalls, kBalls},
        {{"Simple White Ball", "Golf Ball", "brick ball", "Shiny Ball "}, {"Simple White Ball", "Golf Ball"}},
        {{}, {"Simple White Ball"}},
    };
    for (const Row& row : rows) {
        testsupport::HeadlessWorld hw;
        Settings::deleteAll();
        if (row.owned.empty()) {
            std::filesystem::remove(StorageHandler::filePath("Painfo"));
        } else {
            PlayerAccount account = makeDefaultAccount();
            account.ownBallList = row.owned;
            StorageHandler::SaveData(account, "Painfo");
        }
        // Saved in every row, so the rows differ only in the account.
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
        hw.load("mainpage");
        hw.frames(1);
        for (const std::string& ball : kBalls) {
            bool expected = std::find(row.shown.begin(), row.shown.end(), ball) != row.shown.end();
            // A hidden display counts as not found, so a null result means not shown.
            EXPECT_EQ(hw.find("Ball Display/" + ball) != nullptr, expected)
                << ball << " with " << row.owned.size() << " owned";
        }
    }
}
