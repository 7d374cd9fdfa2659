// The achievements screen: each goal at its threshold and one below, unknown kinds and reward codes, the
// default list's grants, a claim paid once that survives reopening, two claims in a row, a claim that cannot
// be saved, and the list that scrolls by drag, wheel and keys.
#include <climits>
#include <functional>

#include "data/SettingsKeys.h"
#include "economy/AchievementScript.h"
#include "economy/EconomyScreen.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollView.h"

using namespace tollivex;
using platform::GameObject;

namespace {

// Both are zero-based and match the rows of the grants table further down: row 18 is "Everyday
// Winner", row 29 "Salary Ball". An entry inserted ahead of them in the default list shifts both,
// and the claim tests would then tap other goals.
constexpr int kEverydayWinner = 18, kSalaryBall = 29;   // positions in the default list

// Fixture that writes all the data of the screen to storage, opens the scene on it and reads the
// result from the widgets. An entry's parts are found by child position: 0 the star mark, 1 the
// header, 3 the reward text, 4 the claim button, so a reordered template breaks these helpers.
// Tests that need a login streak set it before openWith, so that the screen is built with it.
class AchievementScreen : public economytest::EconomyScreen {
protected:
    /// Stores the map and the achievements beside the account and balls, then opens the screen.
    void openWith(const PlayerAccount& account, const std::vector<ChapterDetails>& map = makeDefaultLevels(),
                  const std::vector<Achievement>& list = makeDefaultAchievements(),
                  const std::vector<BallProperties>& balls = makeDefaultBalls()) {
        // Several tests call openWith more than once. Going through an empty scene first means
        // that the screen of the previous round is gone before its files are replaced.
        hw.world().registerScene("blank", [](platform::World&) {});
        load("blank");
        // A failed ASSERT returns from openWith only: the test is marked as failed, but its body
        // still runs on.
        ASSERT_TRUE(StorageHandler::SaveData(map, "Levels"));
        ASSERT_TRUE(StorageHandler::SaveData(list, "Achievements"));
        // Opening comes last, because the map and the list have to be in storage when the screen
        // starts.
        open("achievement", account, balls);
    }
    /// The list entry of achievement `i` (the template is the content's first child).
    GameObject& entry(int i) { return *at("Canvas/List/Content").childAt(i + 1); }
    // A null result means that the button is hidden, not that it is absent: child 4 has to exist
    // in every entry asked for.
    GameObject* claim(int i) { return entry(i).childAt(4)->activeSelf() ? entry(i).childAt(4) : nullptr; }
    std::string mark(int i) { return entry(i).childAt(0)->getComponent<platform::Image>()->sprite->name; }
    // Gives false both when there is no visible button and when the click was not taken, so a test
    // can assert on the tap itself.
    bool tapClaim(int i) {
        GameObject* c = claim(i);
        // The click goes through the widget system instead of calling the screen's method, so the
        // button's own wiring is tested as well.
        const bool taken = c && platform::WidgetSystem::of(hw.world()).clickObject(*c);
        StorageHandler::settle();   // the claim's save written and told, as by the next headless frame
        return taken;
    }
    // Reads the list back from storage, not from the open screen, so it shows what a claim really
    // saved. A list must have been stored before, which openWith does.
    std::vector<Achievement> storedList() {
        return *StorageHandler::LoadData<std::vector<Achievement>>("Achievements");
    }
    // Looked up afresh on each call, since loading the scene again replaces the component; a
    // reference kept from before a reload would dangle.
    AchievementScript& screen() { return *at("Canvas").getComponent<AchievementScript>(); }
};

std::vector<ChapterDetails> mapWith(const std::function<void(std::vector<ChapterDetails>&)>& change) {
    std::vector<ChapterDetails> map = makeDefaultLevels();
    change(map);
    return map;
}

// `record` is the zero-based place in the map, while a goal of kind 2 counts chapters from one:
// record 0 goes with goal(2, 1) and record 5 with goal(2, 6).
void scoreChapter(std::vector<ChapterDetails>& map, int record) {
    for (LevelDetails& l : map[record].levels) l.completionScore = 10;   // scored, with no star at all
}

}   // namespace

// Each row changes fresh default data, opens the screen with its goal as the sole entry, and
// compares two answers with the expected one: the direct check and the presence of the claim
// button.
TEST_F(AchievementScreen, EachGoalHoldsAtItsThresholdAndNotOneBelow) {
    using Setup = std::function<void(PlayerAccount&, std::vector<ChapterDetails>&, std::vector<BallProperties>&)>;
    // The default account already owns "Simple White Ball", so resizing to 2 appends one "Golf
    // Ball" and resizing to 1 changes nothing.
    auto ballsOwned = [](int n) -> Setup {
        return [n](PlayerAccount& pa, auto&, auto&) { pa.ownBallList.resize(n, "Golf Ball"); };
    };
    // Captures by value, as the two numbers are parameters that are gone by the time the row's
    // setup runs. 7 and 3 give the ten stars that goal(3, 10) asks for; 6 and 3 stop at nine.
    auto stars = [](int valley, int events) -> Setup {
        return [=](auto&, std::vector<ChapterDetails>& map, auto&) {
            map[0].collectedStarCount = valley;
            map[6].collectedStarCount = events;   // the events count towards the total too
        };
    };
    // Four statistics are at 5 and just the last one varies, so a `lastLevel` of 4 leaves the ball
    // exactly one step short of fully upgraded.
    auto upgraded = [](const char* ball, int lastLevel) -> Setup {
        return [=](auto&, auto&, std::vector<BallProperties>& balls) {
            for (BallProperties& b : balls)
                if (b.name == ball) b.currentLevels = {5, 5, 5, 5, lastLevel};
        };
    };
    // A `setup` of nullptr becomes an empty std::function, which throws when called; the loop
    // tests it first.
    struct Row {
        const char* why;
        Achievement goal;
        Setup setup;
        int streak;
        bool holds;
    };
    // The reward is the same for all rows, since nothing is claimed here. The title matters for
    // kind 5 alone, where it names the ball.
    auto goal = [](int type, int required, const char* title = "") {
        return Achievement(type, "Goal", title, required, false, "", "coin", 1);
    };
    // Rows mostly come in pairs, the threshold and one below. The two unknown kinds require 0, an
    // amount that any count would reach, so it can only be the kind itself that makes them fail.
    const Row rows[] = {
        {"two balls owned", goal(1, 2), ballsOwned(2), 0, true},
        {"one ball owned", goal(1, 2), ballsOwned(1), 0, false},
        {"the Valley scored everywhere, even without stars", goal(2, 1),
         [](auto&, auto& map, auto&) { scoreChapter(map, 0); }, 0, true},
        {"one Valley level never completed", goal(2, 1),
         [](auto&, auto& map, auto&) {
             // The order matters: scoring the chapter afterwards would overwrite the zero, and the
             // goal would hold.
             scoreChapter(map, 0);
             map[0].levels[23].completionScore = 0;
         },
         0, false},
        {"the sixth chapter is the Space Time Attack", goal(2, 6),
         [](auto&, auto& map, auto&) { scoreChapter(map, 5); }, 0, true},
        {"a chapter the map does not have", goal(2, 9), [](auto&, auto& map, auto&) { scoreChapter(map, 0); }, 0,
         false},
        {"ten stars over the chapters and the events", goal(3, 10), stars(7, 3), 0, true},
        {"nine stars", goal(3, 10), stars(6, 3), 0, false},
        {"a streak of one", goal(4, 1), nullptr, 1, true},
        {"no streak yet", goal(4, 1), nullptr, 0, false},
        {"the golf ball fully upgraded", goal(5, 1, "Fully upgrade Golf Ball"), upgraded("Golf Ball", 5), 0, true},
        {"one statistic short", goal(5, 1, "Fully upgrade Golf Ball"), upgraded("Golf Ball", 4), 0, false},
        {"a title naming no ball tests the first ball", goal(5, 1, "Fully upgrade Nobody"),
         upgraded("Simple White Ball", 5), 0, true},
        {"1000 coins held", goal(6, 1000), [](PlayerAccount& pa, auto&, auto&) { pa.totalCoinCount = 1000; }, 0, true},
        {"999 coins held", goal(6, 1000), [](PlayerAccount& pa, auto&, auto&) { pa.totalCoinCount = 999; }, 0, false},
        {"an unknown kind never holds", goal(7, 0), nullptr, 0, false},
        {"nor does kind 0", goal(0, 0), nullptr, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // Account, map and balls are made anew for every row, so no setup leaks into the next one.
        PlayerAccount pa = makeDefaultAccount();
        std::vector<ChapterDetails> map = makeDefaultLevels();
        std::vector<BallProperties> balls = makeDefaultBalls();
        if (r.setup) r.setup(pa, map, balls);
        // Written for every row, the zeros included; otherwise the streak of 1 from one row would
        // still be set in those after it.
        settings::Constant_Login_Day_Count.set(r.streak);
        openWith(pa, map, {r.goal}, balls);
        EXPECT_EQ(screen().checkCompletedAchievements(r.goal), r.holds);
        // Shown as it holds: a claim button only where the goal holds now.
        EXPECT_EQ(claim(0) != nullptr, r.holds);
    }
}

// Works on plain accounts without opening a screen, as applyReward needs nothing but the
// achievement and the account to change.
TEST_F(AchievementScreen, RewardCodesAddToTheirOwnCount) {
    struct Row {
        const char* code;
        // A pointer to member lets one loop say which count a code must raise, through
        // `expected.*r.count`.
        int PlayerAccount::*count;
    };
    const Row rows[] = {
        {"coin", &PlayerAccount::totalCoinCount},           {"psh", &PlayerAccount::portableSmallHourglassCount},
        {"pbh", &PlayerAccount::portableBigHourglassCount}, {"pnh", &PlayerAccount::portableNewHourglassCount},
        {"caf", &PlayerAccount::coinAttractorFruitCount},   {"shf", &PlayerAccount::smallHealFruitCount},
        {"bhf", &PlayerAccount::bigHealFruitCount},         {"fhf", &PlayerAccount::freshHealFruitCount},
        {"rf", &PlayerAccount::resurrectionFruitCount}};
    for (const Row& r : rows) {
        // `expected` is copied from `pa` before the reward is applied. Comparing whole accounts
        // afterwards also catches a reward that changes a second field.
        PlayerAccount pa = makeDefaultAccount(), expected = pa;
        AchievementScript::applyReward(Achievement(6, "", "", 0, false, "", r.code, 7), pa);
        expected.*r.count += 7;
        EXPECT_EQ(pa, expected) << r.code;   // that count and no other
    }
    // This one account is carried through the remaining steps: the unknown code, the ball given
    // twice and the full purse.
    PlayerAccount pa = makeDefaultAccount();
    const PlayerAccount before = pa;
    AchievementScript::applyReward(Achievement(6, "", "", 0, false, "", "gem", 7), pa);
    EXPECT_EQ(pa, before) << "an unknown code grants nothing";
    // For the code "ball" the reward text names the ball to give. The second, identical call must
    // leave the list at two names.
    AchievementScript::applyReward(Achievement(1, "", "", 0, false, "Golf Ball", "ball", 1), pa);
    AchievementScript::applyReward(Achievement(1, "", "", 0, false, "Golf Ball", "ball", 1), pa);
    EXPECT_EQ(pa.ownBallList, (std::vector<std::string>{"Simple White Ball", "Golf Ball"})) << "a ball is given once";
    // Only 10 coins fit below INT_MAX. A plain addition of 100000 would overflow a signed int,
    // which is undefined behaviour, so the count has to stop at the limit.
    pa.totalCoinCount = INT_MAX - 10;
    AchievementScript::applyReward(Achievement(6, "", "", 0, false, "", "coin", 100000), pa);
    EXPECT_EQ(pa.totalCoinCount, INT_MAX) << "a rich account keeps the largest count";
}

TEST_F(AchievementScreen, TheDefaultListGrantsWhatItsGoalsPromise) {
    // What claiming adds; some entries pay more than their reward text says ("Beginner Collector" reads 200).
    struct Row {
        const char* header;
        const char* code;
        int count;
    };
    // Compared with the default list by position, so the order counts as much as the amounts. A
    // change to the list needs the same change here.
    const Row grants[] = {
        {"Little Pick Up", "coin", 100},
        {"Beginner Collector", "coin", 300},
        {"Collector", "coin", 10000},
        {"I Have Everything", "coin", 25000},
        {"Here is Rockie", "psh", 5},
        {"Beginner is Coming", "pbh", 10},
        {"I Know How to Play", "pnh", 10},
        {"Little Speedy One", "caf", 10},
        {"Faster Than Life", "caf", 20},
        {"I Am Speed", "caf", 30},
        {"Rank 5 Player", "coin", 250},
        {"Rank 4 Player", "coin", 500},
        {"Rank 3 Player", "coin", 1000},
        {"Rank 2 Player", "coin", 2500},
        {"Rank 1 Player", "coin", 7500},
        {"Officer-3 Player", "coin", 20000},
        {"Officer-2 Player", "coin", 50000},
        {"Officer-1 Player", "coin", 100000},
        {"Everyday Winner", "psh", 3},
        {"Daily Character", "psh", 5},
        {"Weekly Character", "caf", 5},
        {"Monthly Character", "caf", 20},
        {"Basic Ready", "rf", 5},
        {"I See Red", "caf", 10},
        {"Blue Like Sky", "rf", 10},
        {"Lets Go Golf", "fhf", 50},
        {"Solar Power", "caf", 50},
        {"Wooden Struck", "caf", 50},
        {"Brick-Trick", "caf", 100},
        {"Salary Ball", "shf", 2},
        {"Have My Wage", "psh", 5},
        {"Regular Rich", "psh", 10},
        {"I Have Power", "caf", 50},
        {"Legacy Ball", "coin", 50000},
    };
    const std::vector<Achievement> list = makeDefaultAchievements();
    // Fatal on purpose: the loop indexes `grants` by the length of the list, and a longer list
    // would read past the end of the table.
    ASSERT_EQ(list.size(), std::size(grants));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].header, grants[i].header);
        EXPECT_EQ(list[i].rewardType, grants[i].code) << grants[i].header;
        EXPECT_EQ(list[i].rewardCount, grants[i].count) << grants[i].header;
    }
}

// With the defaults no goal holds, not even one with a low threshold, yet each entry must still be
// shown with its texts and its place in the grid.
TEST_F(AchievementScreen, ANewAccountHasNothingToClaimAndSeesEveryEntry) {
    openWith(makeDefaultAccount());
    const std::vector<Achievement> list = makeDefaultAchievements();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        SCOPED_TRACE(list[i].header);
        EXPECT_EQ(claim(i), nullptr);
        EXPECT_EQ(mark(i), "star-unlit");
        EXPECT_EQ(entry(i).childAt(1)->getComponent<platform::Text>()->text, list[i].header);
        EXPECT_EQ(entry(i).childAt(3)->getComponent<platform::Text>()->text, list[i].reward);
        // Two columns, two entries a row.
        const platform::Vec2 at = entry(i).getComponent<platform::RectTransform>()->anchoredPosition;
        // Even positions go in the left column and odd ones in the right. Entry 5 gives x = 850
        // and, as 5 / 2 is 2 in whole numbers, y = -400. `at` is the local position here and hides
        // the fixture's at() until the loop body ends.
        EXPECT_EQ(at.x, i % 2 ? 850 : 0);
        EXPECT_EQ(at.y, -(i / 2) * 200.0f);
    }
    // 34 entries in two columns make 17 rows of 200 units, so the content is 3400 high.
    EXPECT_EQ(at("Canvas/List/Content").getComponent<platform::RectTransform>()->sizeDelta.y, 17 * 200.0f);
}

TEST_F(AchievementScreen, AClaimIsPaidOnceAndSurvivesReopening) {
    settings::Constant_Login_Day_Count.set(1);   // after the first daily reward
    openWith(makeDefaultAccount());
    // Fatal, because the button is dereferenced just below.
    ASSERT_NE(claim(kEverydayWinner), nullptr);
    GameObject* button = claim(kEverydayWinner);
    EXPECT_EQ(button->getComponent<platform::Image>()->sprite->name, "button-gold");
    ASSERT_TRUE(tapClaim(kEverydayWinner));
    EXPECT_EQ(claim(kEverydayWinner), nullptr);
    EXPECT_EQ(mark(kEverydayWinner), "star-lit");
    // Called directly, since the button is hidden by now and tapClaim could not reach it. The
    // entry must notice by itself that it is done.
    screen().setDoneAndGetReward(entry(kEverydayWinner), kEverydayWinner);   // a second tap that slipped through
    hw.frames(1);
    // 3 is a single payment; a second one would make it 6.
    EXPECT_EQ(stored().portableSmallHourglassCount, 3);
    EXPECT_TRUE(storedList()[kEverydayWinner].isCompleted);

    // Reopened: done, and no button however long the streak holds.
    load("achievement");
    // The scene is loaded without openWith, which would write the default list over the saved
    // claim.
    EXPECT_EQ(mark(kEverydayWinner), "star-lit");
    EXPECT_EQ(claim(kEverydayWinner), nullptr);
    EXPECT_EQ(stored().portableSmallHourglassCount, 3);
}

// The second save must still contain the first claim, in the list as well as in the account; a
// save made from stale data would lose one of them.
TEST_F(AchievementScreen, TwoClaimsInARowAreBothSaved) {
    settings::Constant_Login_Day_Count.set(1);
    // 1000 coins are exactly what "Salary Ball" asks for, so both goals can be claimed at once.
    openWith(account(1000, 5));
    ASSERT_TRUE(tapClaim(kEverydayWinner));
    ASSERT_TRUE(tapClaim(kSalaryBall));
    const std::vector<Achievement> list = storedList();
    EXPECT_TRUE(list[kEverydayWinner].isCompleted);
    EXPECT_TRUE(list[kSalaryBall].isCompleted);
    EXPECT_EQ(stored().portableSmallHourglassCount, 3);
    EXPECT_EQ(stored().smallHealFruitCount, 2);
}

// The goal looks at the coins held now, not at the most ever held: one coin fewer and the button
// is gone on the next opening.
TEST_F(AchievementScreen, SpentCoinsTakeAClaimAway) {
    openWith(account(1000, 5));
    EXPECT_NE(claim(kSalaryBall), nullptr);
    openWith(account(999, 5));
    EXPECT_EQ(claim(kSalaryBall), nullptr);
}

TEST_F(AchievementScreen, AClaimThatCannotBeSavedIsTakenBackAndTold) {
    // A claim writes two files. Whichever of them is blocked, neither may keep a trace of the
    // claim: a list saved alone would lose the reward, and an account saved alone would let it be
    // paid again.
    for (const char* file : {"Achievements", "Painfo"}) {
        SCOPED_TRACE(file);
        settings::Constant_Login_Day_Count.set(1);
        // Stores the defaults again, so the second round does not start from the claim that the
        // first one completed.
        openWith(makeDefaultAccount());
        {
            // Saving is blocked for as long as this object lives; the inner braces end that before
            // the retry.
            economytest::SaveBlocker blocked(file);
            ASSERT_TRUE(tapClaim(kEverydayWinner));
            EXPECT_EQ(dialogHeader(), "Not Saved");
            EXPECT_NE(claim(kEverydayWinner), nullptr) << "still to be claimed";
            // The account in memory must be taken back too, or the next successful save would
            // write the unpaid reward.
            EXPECT_EQ(screen().pa.portableSmallHourglassCount, 0);
        }
        EXPECT_FALSE(storedList()[kEverydayWinner].isCompleted);
        EXPECT_EQ(stored().portableSmallHourglassCount, 0);
        // The message is closed before the retry, so that the next tap is meant for the claim
        // button.
        closeDialog();
        // Once the files can be written, the same claim pays once.
        ASSERT_TRUE(tapClaim(kEverydayWinner));
        EXPECT_EQ(stored().portableSmallHourglassCount, 3);
        EXPECT_TRUE(storedList()[kEverydayWinner].isCompleted);
    }
}

// One list is moved in turn by finger, wheel and keys. Each step starts from the position the
// previous one left, so the steps cannot be reordered without new numbers.
TEST_F(AchievementScreen, TheListScrollsByDragWheelAndKeysWithinItsEnds) {
    openWith(makeDefaultAccount());
    auto* list = at("Canvas/List").getComponent<platform::ScrollView>();
    ASSERT_NE(list, nullptr);
    // The largest scroll position, kept here as the end that the keys must reach and not pass.
    const float bottom = list->maxScroll();
    EXPECT_GT(bottom, 0) << "34 entries are taller than the screen";
    auto& widgets = platform::WidgetSystem::of(hw.world());
    const platform::Rect view = *platform::widgetScreenRect(at("Canvas/List"));
    const platform::Vec2 middle = view.center();
    // A finger drags the list up by 100 pixels: on the 1920 x 1080 test screen that is 100 units.
    widgets.pointers().down(3, middle);
    // The finger moves to a smaller y, and the scroll position grows by the same distance.
    widgets.pointers().move(3, {middle.x, middle.y - 100});
    widgets.pointers().up(3, {middle.x, middle.y - 100});
    // The position is checked only after deliver(), which hands the three recorded pointer events
    // to the widgets.
    widgets.pointers().deliver();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100);
    // The wheel turned towards the player goes on down; away goes back up, never past the top.
    EXPECT_TRUE(widgets.scrollAt(hw.world(), middle, -1));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100 + list->wheelStep);
    // Ten notches back is far more than the one notch and 100 units scrolled so far, so the
    // position has to be held at 0.
    widgets.scrollAt(hw.world(), middle, 10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    // Down held for long enough reaches the last row and stops there.
    EXPECT_TRUE(platform::ScrollView::steerByKeys(hw.world(), -1, 60));
    EXPECT_FLOAT_EQ(list->scrollPosition(), bottom);
    // The content itself must have moved by the scroll position, not just the number that the view
    // reports.
    EXPECT_FLOAT_EQ(at("Canvas/List/Content").getComponent<platform::RectTransform>()->anchoredPosition.y, bottom);
}
