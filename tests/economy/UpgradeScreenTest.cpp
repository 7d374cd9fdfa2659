// The shipped upgrade screen: the opening view, choosing and activating an owned ball, upgrades drawn and saved,
// the top level and the ultimate power, a refusal, an upgrade whose save fails, and the list kept on leaving.
#include "economy/EconomyScreen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "economy/BallShowcase.h"
#include "platform/store/Files.h"

using namespace tollivex;

namespace {

// These codes are part of the widget paths and follow the order of currentLevels: speed is index
// 0, rushpower 3 and rushduration 4. The drawn name can differ, as endurance is shown as "Health".
constexpr const char* kStats[] = {"speed", "jump", "endurance", "rushpower", "rushduration"};

// Fixture for the upgrade screen. The helpers reach a statistic's widgets by its code, and the
// tests compare what is drawn with the two stored files, the account and the ball list.
class Upgrade : public economytest::EconomyScreen {
protected:
    static std::string stat(const char* code) { return std::string("Canvas/Stats/Stat ") + code; }
    // True means only that the button took the tap; a refused upgrade returns true as well, so the
    // outcome has to be read from the dialog or the store.
    bool upgrade(const char* code) { return tap(stat(code) + "/Upgrade Button"); }
    std::string line(const char* code) { return text(stat(code) + "/Line"); }
    std::string cost(const char* code) { return text(stat(code) + "/Cost"); }
    // Pips count from 1, and pip n is lit once the level has reached n.
    std::string pip(const char* code, int n) { return sprite(stat(code) + "/Pips/Pip " + std::to_string(n)); }
    platform::Color selectTint() {
        return at("Canvas/Viewed Ball/Select Button").getComponent<platform::Image>()->color;
    }
    std::string selectLabel() { return text("Canvas/Viewed Ball/Select Button/Label"); }

    // The names are added behind the white ball that the default account already owns.
    static PlayerAccount owning(int coins, int diamonds, std::vector<std::string> more) {
        PlayerAccount pa = account(coins, diamonds);
        for (auto& b : more) pa.ownBallList.push_back(b);
        return pa;
    }
    /// The default balls with one brought to the given levels.
    static std::vector<BallProperties> ballsWith(int index, std::array<int, 5> levels, bool ultimate = false) {
        auto balls = makeDefaultBalls();
        balls[index].currentLevels = levels;
        balls[index].hasUltimatePower = ultimate;
        // Called last, once the levels and the power are in place, so that the ball's current
        // values go with them. The index must lie within the default list, as it is not checked.
        balls[index].setCurrentValues();
        return balls;
    }
};

}   // namespace

TEST_F(Upgrade, ANewAccountOpensOnTheWhiteBallSelectedWithOnlyItsButton) {
    open("upgrade");
    EXPECT_EQ(text("Canvas/Viewed Ball/Name"), "Simple White Ball");
    EXPECT_EQ(sprite("Canvas/Viewed Ball/Badge"), "ball-white");
    EXPECT_EQ(selectLabel(), "Selected");
    EXPECT_EQ(selectTint(), platform::Color::green());
    EXPECT_TRUE(shown("Canvas/Choose/SimpleWhiteBall"));
    // Balls not owned have no visible button at all, which is why the lookup finds nothing for
    // them.
    for (const char* other : {"RedMetallicBall", "BlueMatteBall", "GolfBall", "ShinyBall", "WoodenBall", "BrickBall"})
        EXPECT_FALSE(shown(std::string("Canvas/Choose/") + other)) << other;
    // A line reads as the current value plus what the next level adds.
    EXPECT_EQ(line("speed"), "Speed: 5 + 0.1");
    EXPECT_EQ(line("endurance"), "Health: 100 + 5");
    EXPECT_EQ(line("rushduration"), "Rush Duration: 0 + 0.5");
    for (const char* code : kStats) {
        EXPECT_EQ(cost(code), "50") << code;
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(pip(code, n), "pip-off") << code << n;
    }
    EXPECT_FALSE(shown("Canvas/Ultimate"));
    EXPECT_EQ(text("Canvas/Totals/Diamonds"), "5");
}

TEST_F(Upgrade, ChoosingAnotherOwnedBallViewsItAndActivatingMakesItTheLevelsBall) {
    open("upgrade", owning(0, 0, {"Red Metallic Ball"}));
    ASSERT_TRUE(tap("Canvas/Choose/RedMetallicBall"));
    EXPECT_EQ(text("Canvas/Viewed Ball/Name"), "Red Metallic Ball");
    EXPECT_EQ(selectLabel(), "Select Ball");
    EXPECT_EQ(selectTint(), platform::Color::white());
    EXPECT_EQ(stored().activePlayerBall, "Simple White Ball") << "viewing changes no active ball";
    auto* showcase = BallShowcase::of(hw.world());
    // An ASSERT, because the pointer is dereferenced right below.
    ASSERT_NE(showcase, nullptr);
    // Viewing swaps the model in the showcase, where the list has the white ball at 0 and the red
    // one at 1.
    EXPECT_TRUE(showcase->balls[1]->activeSelf());
    EXPECT_FALSE(showcase->balls[0]->activeSelf());

    ASSERT_TRUE(tap("Canvas/Viewed Ball/Select Button"));
    EXPECT_EQ(selectLabel(), "Selected");
    EXPECT_EQ(selectTint(), platform::Color::green());
    const PlayerAccount pa = stored();
    EXPECT_EQ(pa.activePlayerBall, "Red Metallic Ball");
    // Activating also copies the ball's own values into the account, so speed, jump and the rest
    // must change together with the name.
    EXPECT_EQ(pa.activeBallSpeed, 5.4f);
    EXPECT_EQ(pa.activeBallJump, 5.1f);
    EXPECT_EQ(pa.activeBallHealth, 120.0f);
    EXPECT_EQ(pa.activeBallRushPower, 8.0f);
    EXPECT_EQ(pa.activeBallRushDuration, 0.0f);
    // Back on the white ball: not the active one any more.
    ASSERT_TRUE(tap("Canvas/Choose/SimpleWhiteBall"));
    EXPECT_EQ(selectLabel(), "Select Ball");
}

// The price rises with the level: 50 for the first speed upgrade and 100 for the second, which
// uses up the 150 coins exactly.
TEST_F(Upgrade, AnUpgradeIsPaidDrawnAndStoredAtOnce) {
    open("upgrade", account(150, 0));
    ASSERT_TRUE(upgrade("speed"));
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(line("speed"), "Speed: 5.1 + 0.1");
    EXPECT_EQ(cost("speed"), "100");
    EXPECT_EQ(cost("jump"), "50") << "each statistic is priced by its own level";
    EXPECT_EQ(pip("speed", 1), "pip-on");
    EXPECT_EQ(pip("speed", 2), "pip-off");
    EXPECT_EQ(text("Canvas/Totals/Coins"), "100");
    EXPECT_EQ(stored().totalCoinCount, 100);
    EXPECT_EQ(stored().activeBallSpeed, 5.1f) << "the active ball's copy follows";
    EXPECT_EQ(storedBalls()[0].currentLevels[0], 1) << "the level is stored with the coins it cost";
    ASSERT_TRUE(upgrade("speed"));
    EXPECT_EQ(stored().totalCoinCount, 0);
    EXPECT_EQ(line("speed"), "Speed: 5.2 + 0.1");
}

TEST_F(Upgrade, UpgradingABallThatIsNotActiveLeavesTheActiveValues) {
    // The first speed level of the red ball costs 75, not the white ball's 50, so a balance of 0
    // also shows that the viewed ball's price was taken.
    open("upgrade", owning(75, 0, {"Red Metallic Ball"}));
    // Chosen but not activated, so the white ball remains the one whose values the account holds.
    tap("Canvas/Choose/RedMetallicBall");
    ASSERT_TRUE(upgrade("speed"));
    EXPECT_EQ(line("speed"), "Speed: 5.52 + 0.12");
    EXPECT_EQ(stored().totalCoinCount, 0);
    EXPECT_EQ(stored().activeBallSpeed, makeDefaultAccount().activeBallSpeed);
}

TEST_F(Upgrade, TheTopLevelReadsMaxAndTheUltimatePowerIsOfferedOnlyThen) {
    // Four statistics at the top and one at level 4 is the nearest case that must still hide the
    // power. At the top the line drops its "+" part, and speed reads 5 + 5 * 0.1 = 5.5.
    open("upgrade", account(0, 20), ballsWith(0, {5, 5, 5, 5, 4}));
    EXPECT_EQ(line("speed"), "Speed: 5.5");
    EXPECT_EQ(cost("speed"), "max");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(pip("speed", n), "pip-on");
    EXPECT_EQ(line("rushduration"), "Rush Duration: 2 + 0.5");
    EXPECT_FALSE(shown("Canvas/Ultimate")) << "one statistic below the top";

    open("upgrade", account(0, 20), ballsWith(0, {5, 5, 5, 5, 5}));
    ASSERT_TRUE(shown("Canvas/Ultimate"));
    EXPECT_EQ(text("Canvas/Ultimate/Cost"), "20");
    EXPECT_EQ(sprite("Canvas/Ultimate/Pip"), "pip-off");
    ASSERT_TRUE(tap("Canvas/Ultimate/Unlock Button"));
    EXPECT_EQ(text("Canvas/Ultimate/Cost"), "max");
    EXPECT_EQ(sprite("Canvas/Ultimate/Pip"), "pip-on");
    // Five levels of 5 make 125 out of the starting 100, so the 140 here includes what the power
    // adds.
    EXPECT_EQ(line("endurance"), "Health: 140");
    EXPECT_EQ(stored().totalDiamondCount, 0);
    EXPECT_EQ(stored().activeBallHealth, 140.0f);
    EXPECT_TRUE(storedBalls()[0].hasUltimatePower);
    // Again: refused, nothing taken.
    ASSERT_TRUE(tap("Canvas/Ultimate/Unlock Button"));
    // No diamonds are left at this point, yet the reason given is ownership, so that is judged
    // before the price.
    EXPECT_EQ(dialog(), BallProperties::kOwnedRefusal);
}

TEST_F(Upgrade, ARefusalIsToldOnceAndChangesNothing) {
    open("upgrade", account(49, 0));
    ASSERT_TRUE(upgrade("jump"));
    EXPECT_EQ(dialogHeader(), "Failed");
    EXPECT_EQ(dialog(), BallProperties::kCoinsRefusal);
    // A second refusal while the first is open must not add a dialog; the coins, one short of 50,
    // stay as they are.
    upgrade("speed");
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(stored().totalCoinCount, 49);
    EXPECT_EQ(line("jump"), "Jump: 5 + 0.1");
}

TEST_F(Upgrade, AnUpgradeThatCannotBeSavedIsTakenBack) {
    // The level and the coins lie in different files but are saved as one change, so the failure
    // of either file has to undo both.
    for (const char* file : {"UpgBallStats", "Painfo"}) {
        SCOPED_TRACE(std::string("saving ") + file + " fails");
        open("upgrade", account(50, 0));
        {
            economytest::SaveBlocker blocked(file);
            // The tap settles the save within the blocker's life, so the screen has already taken
            // the change back when it is checked below.
            ASSERT_TRUE(upgrade("speed"));
        }
        EXPECT_EQ(dialog(), "Your change could not be saved, so nothing was taken. Please try again.");
        EXPECT_EQ(line("speed"), "Speed: 5 + 0.1");
        EXPECT_EQ(text("Canvas/Totals/Coins"), "50");
        EXPECT_EQ(stored().totalCoinCount, 50);
        EXPECT_EQ(storedBalls()[0].currentLevels[0], 0);
        closeDialog();
        // The account had exactly the price, so this second try can succeed only if the failed one
        // really returned the 50 coins.
        ASSERT_TRUE(upgrade("speed")) << "and goes through once the store takes it";
        EXPECT_EQ(stored().totalCoinCount, 0);
        EXPECT_EQ(storedBalls()[0].currentLevels[0], 1);
    }
}

TEST_F(Upgrade, LeavingKeepsTheListAndReturningShowsTheBoughtLevels) {
    open("upgrade", account(1000, 0));
    upgrade("rushpower");
    upgrade("rushpower");
    ASSERT_TRUE(tap("Canvas/Main Menu Button"));
    hw.frames(1);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
    EXPECT_EQ(storedBalls()[0].currentLevels[3], 2);
    // This must be load, since open would store the default account and balls over what was just
    // bought. Two levels at 0.2 raise 7 to 7.4, and the third costs 150.
    load("upgrade");
    EXPECT_EQ(line("rushpower"), "Rush Power: 7.4 + 0.2");
    EXPECT_EQ(cost("rushpower"), "150");
    EXPECT_EQ(pip("rushpower", 2), "pip-on");
}

TEST_F(Upgrade, TheViewedBallTurnsSlowlyOnGameTime) {
    open("upgrade");
    BallShowcase* showcase = BallShowcase::of(hw.world());
    ASSERT_NE(showcase, nullptr);
    // A unit vector, so the dot product of its two turned copies is the cosine of the angle
    // between them, about 0.94 for 20 degrees.
    const platform::Vec3 ahead{0, 0, 1};
    const platform::Vec3 before = showcase->transform().rotation() * ahead;
    hw.seconds(1);
    const platform::Vec3 after = showcase->transform().rotation() * ahead;
    // About 20 degrees a second about the vertical: the forward direction swings, the height stays.
    const float turned = std::acos(std::clamp(platform::Vec3::dot(before, after), -1.0f, 1.0f)) * 180 / 3.14159265f;
    EXPECT_NEAR(turned, 20, 2);
    EXPECT_NEAR(after.y, before.y, 1e-4);
}

// The bought level and its price are one change: a crash at any step of the save leaves both or neither.
TEST_F(Upgrade, ACrashWhileAnUpgradeIsSavedLeavesItPaidAndBoughtOrNeither) {
    namespace store = platform::store;
    // The loop has no fixed end because the number of file operations is not assumed. If a save
    // took four, passes 1 to 4 would each crash at one of them and pass 5 would run through and
    // stop the loop.
    for (int crashAt = 1;; ++crashAt) {
        SCOPED_TRACE("crash at operation " + std::to_string(crashAt));
        // Opened before the hook is set, so the saves that prepare the pass are neither counted
        // nor failed.
        open("upgrade", account(50, 0));
        int ops = 0;
        bool crashed = false;
        store::setFaultHook([&](store::FileOp, const std::filesystem::path&) {
            // Returning 0 lets an operation through. With crashAt 3 the first two pass and the
            // third fails; after that crashed is true and everything fails, as if the process had
            // died there.
            if (crashed || ++ops < crashAt) return crashed ? EIO : 0;
            crashed = true;
            return EIO;
        });
        ASSERT_TRUE(upgrade("speed"));
        // The hook is lifted before the recovery, which needs working files, and before the locals
        // it captured by reference go out of scope. The tap has settled the save by then.
        store::setFaultHook({});
        tollivex::StorageHandler::recoverFolder();
        // Either outcome is accepted after a crash, 0 coins with level 1 or 50 coins with level 0;
        // only a mixture fails.
        const bool paid = stored().totalCoinCount == 0;
        EXPECT_EQ(storedBalls()[0].currentLevels[0], paid ? 1 : 0) << (paid ? "paid" : "not paid");
        // No crash means the save had fewer than crashAt operations, so every step has been tried,
        // and this undisturbed upgrade must have been paid.
        if (!crashed) {
            EXPECT_TRUE(paid);
            break;
        }
    }
}
