// The daily check and the reward page: which starts refill the day and which keep or break the streak, across
// the turn of the year, a whole year and the stores of older builds; the ten-day table over a streak, past its
// tenth day and after a missed day, with its texts; the page reached twice on one day; a reward not saved.
#include "economy/EconomyScreen.h"

#include "data/SettingsKeys.h"
#include "economy/DailyRewardComponent.h"

using namespace tollivex;
using platform::Clock;
using platform::Date;

namespace {

/// What a new day's check writes, to tell a refilled day from an untouched one.
void spendTheDay() {
    // Each value differs from the one refilled() looks for, such as 3 against 10 or 4 against 0. A
    // value equal to its refilled one would hide a check that failed to write it.
    settings::canHaveReward.set(0);
    settings::Can_Play_Daily_level.set(0);
    settings::Coin_Reward_Watch_Ads_Count.set(3);
    settings::Diamond_Reward_Watch_Ads_Count.set(0);
    settings::DoubleCoin_Reward_Watch_Ads_Count.set(5);
    settings::Pass_Ads_Counter.set(4);
}

bool refilled() {
    // True only if all six values are back. False therefore means that at least one is not, which
    // is weaker than saying that nothing was written.
    return settings::canHaveReward.get() == 1 && settings::Can_Play_Daily_level.get() == 1 &&
           settings::Coin_Reward_Watch_Ads_Count.get() == 10 && settings::Diamond_Reward_Watch_Ads_Count.get() == 10 &&
           settings::DoubleCoin_Reward_Watch_Ads_Count.get() == 2000 && settings::Pass_Ads_Counter.get() == 0;
}

// Runs the daily check on its own, with no scene: the check works purely on the settings and the
// date that the test puts in place.
class DailyCheck : public ::testing::Test {
protected:
    // Settings outlive a single test, so each one starts from an empty store.
    void SetUp() override { platform::Settings::deleteAll(); }
    void TearDown() override { Clock::clearToday(); }
    void checkOn(Date d) {
        // The date comes first, because the check compares it with the stored day as soon as it
        // runs.
        Clock::setToday(d);
        DailyRewardComponent().CheckRewardTime();
    }
};

// Plays whole starts of the game through the real scenes, so that the check on the main menu and
// the payment on the reward page are tested together.
class RewardPage : public economytest::EconomyScreen {
protected:
    void TearDown() override { Clock::clearToday(); }
    /// A start of the game on `d`: the main menu (its daily check), then the reward page when it is open.
    void visit(Date d) {
        // Set before the main menu loads, since that is where the daily check reads it.
        Clock::setToday(d);
        load("mainpage");
        // When the day's reward is already taken, the visit ends on the main menu. Tests that want
        // the page all the same load it directly.
        if (settings::canHaveReward.get() == 1) load("rewardpage");
    }
    // The widgets are named from "Day 1" to "Day 10", while the returned list counts from zero:
    // out[0] is day 1.
    std::vector<std::string> days() {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i) out.push_back(text("Canvas/Days/Day " + std::to_string(i) + "/State"));
        return out;
    }
    std::string message() { return text("Canvas/Taken Reward"); }
};

// Steps one day at a time, so month ends and leap years need no separate arithmetic. Five days
// from 27 December 2026 pass the 31st, then day 32 turns into month 13 and so into 1 January 2027.
// With n = 0 the date comes back unchanged.
Date plusDays(Date d, int n) {
    for (int i = 0; i < n; ++i) {
        // Built inside the loop because the year can change on the way, and with it the length of
        // February.
        const int monthDays[] = {31, Clock::isLeapYear(d.year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (++d.day > monthDays[d.month - 1]) {
            d.day = 1;
            if (++d.month > 12) d = {d.year + 1, 1, 1};
        }
    }
    return d;
}

}   // namespace

TEST_F(DailyCheck, RealCalendarDaysDecideTheRefillAndTheStreak) {
    struct Row {
        const char* why;
        int storedDay;            // "Last_Reward_Day"
        const char* storedDate;   // "Last_Reward_Date"; nullptr for a store without it
        Date today;
        bool refills, keepsStreak;
    };
    // 15 June 2026 is day 166, so a stored 165 is yesterday. The number alone cannot tell years
    // apart: 14 June 2025 is also day 165, and only the date shows the break. Where the two
    // disagree, as with day 200 beside 15 June, the number counts: 20 July is day 201, and the
    // streak goes on.
    const Row rows[] = {
        {"first start: setup wrote yesterday's day", 165, nullptr, {2026, 6, 15}, true, true},
        {"first start on 1 January: setup wrote day 0", 0, nullptr, {2026, 1, 1}, true, true},
        {"the next day", 166, "2026-06-15", {2026, 6, 16}, true, true},
        {"the same day again", 166, "2026-06-15", {2026, 6, 15}, false, true},
        {"a day missed", 166, "2026-06-15", {2026, 6, 17}, true, false},
        {"31 December to 1 January", 365, "2025-12-31", {2026, 1, 1}, true, true},
        {"31 December of a leap year to 1 January", 366, "2024-12-31", {2025, 1, 1}, true, true},
        {"an older build's store across the new year", 365, nullptr, {2026, 1, 1}, true, true},
        {"the same date a year later", 166, "2025-06-15", {2026, 6, 15}, true, false},
        {"the next day's number a year later", 165, "2025-06-14", {2026, 6, 15}, true, false},
        {"1 January to 2 January a year apart", 1, "2025-01-01", {2026, 1, 2}, true, false},
        {"an older build ran the check since the date was kept", 200, "2026-06-15", {2026, 7, 20}, true, true},
        {"the clock set back", 200, "2026-07-19", {2026, 7, 18}, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // Cleared for every row, so that a row with a null date really has none and not the one
        // left by the row before.
        platform::Settings::deleteAll();
        settings::Last_Reward_Day.set(r.storedDay);
        if (r.storedDate) settings::Last_Reward_Date.set(r.storedDate);
        // Any streak other than 0 would do; it makes a kept streak (4) differ from a broken one
        // (0).
        settings::Constant_Login_Day_Count.set(4);
        spendTheDay();
        checkOn(r.today);
        EXPECT_EQ(refilled(), r.refills);
        EXPECT_EQ(settings::Constant_Login_Day_Count.get(), r.keepsStreak ? 4 : 0);
        EXPECT_EQ(settings::Last_Reward_Day.get(), Clock::dayOfYear(r.today))
            << "the day of the year, as it always was";
        if (r.refills) EXPECT_EQ(settings::Last_Reward_Date.get(), Clock::formatDate(r.today));
    }
}

TEST_F(DailyCheck, ASecondStartOnTheSameDayChangesNothing) {
    settings::Last_Reward_Day.set(165);
    checkOn({2026, 6, 15});
    ASSERT_TRUE(refilled());
    // Without this the values from the first check would still look refilled, and the second check
    // could not be told from one that did nothing.
    spendTheDay();
    checkOn({2026, 6, 15});
    EXPECT_FALSE(refilled());
    // The spent value is still there, so this count was left alone and not merely refilled
    // wrongly.
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 3);
}

TEST_F(RewardPage, AStreakOfTenDaysAndBeyondPaysTheTableAndShowsTheDays) {
    struct Day {
        const char* message;
        int coins, diamonds, smallHeal, attractor, freshHeal;
    };
    // Nine rows for days one to nine; the tenth day is drawn at random and is checked by its range
    // instead.
    const Day table[] = {
        {"Congratulations! You got 75 coins.", 75, 0, 0, 0, 0},
        {"Congratulations! You got 120 coins.", 120, 0, 0, 0, 0},
        {"Congratulations! You got a Diamond.", 0, 1, 0, 0, 0},
        {"Congratulations! You got 2 Small Heal Fruits.", 0, 0, 2, 0, 0},
        {"Congratulations! You got 250 coins.", 250, 0, 0, 0, 0},
        {"Congratulations! You got 2 Coin Attractor Fruit.", 0, 0, 0, 2, 0},
        {"Congratulations! You got 2 Diamonds.", 0, 2, 0, 0, 0},
        {"Congratulations! You got 500 coins.", 500, 0, 0, 0, 0},
        {"Congratulations! You got 3 Fresh Heal Fruit.", 0, 0, 0, 0, 3},
    };
    // From a first start on 27 December, so that the streak runs on over the new year.
    settings::Last_Reward_Day.set(Clock::dayOfYear({2026, 12, 27}) - 1);
    open("blank");
    const Date first{2026, 12, 27};
    // Twelve starts, from 27 December to 7 January, so the turn of the year falls within the table
    // and the random reward is seen three times.
    for (int day = 0; day < 12; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1) + " of the streak");
        // Read before the visit, since the page pays as it opens. Differences are compared because
        // the account keeps growing over the streak.
        const PlayerAccount before = stored();
        visit(plusDays(first, day));
        // Fatal, because a day that was not opened leaves the visit on the main menu, where the
        // page's texts do not exist.
        ASSERT_EQ(hw.world().activeSceneName(), "rewardpage");
        const PlayerAccount after = stored();
        if (day < 9) {
            const Day& d = table[day];
            EXPECT_EQ(message(), d.message);
            EXPECT_EQ(after.totalCoinCount - before.totalCoinCount, d.coins);
            EXPECT_EQ(after.totalDiamondCount - before.totalDiamondCount, d.diamonds);
            EXPECT_EQ(after.smallHealFruitCount - before.smallHealFruitCount, d.smallHeal);
            EXPECT_EQ(after.coinAttractorFruitCount - before.coinAttractorFruitCount, d.attractor);
            EXPECT_EQ(after.freshHealFruitCount - before.freshHealFruitCount, d.freshHeal);
        } else {
            // The tenth day and every later one: 250 to 999 coins and 1 or 2 diamonds.
            const int coins = after.totalCoinCount - before.totalCoinCount;
            const int diamonds = after.totalDiamondCount - before.totalDiamondCount;
            EXPECT_GE(coins, 250);
            EXPECT_LE(coins, 999);
            EXPECT_GE(diamonds, 1);
            EXPECT_LE(diamonds, 2);
            // The amounts are random, so the expected text is made from what the account actually
            // gained. This also ties the message to the payment.
            EXPECT_EQ(message(), "Congratulations! You got " + std::to_string(coins) + " coins and " +
                                     std::to_string(diamonds) + (diamonds == 1 ? " Diamond" : " Diamonds"));
        }
        std::vector<std::string> want(10, "Later");
        // On the fourth day `day` is 3: three days are taken, the fourth is ready and the fifth is
        // tomorrow. From the tenth day on it stays at 9, so the last field remains ready and no
        // tomorrow follows.
        const int ready = std::min(day, 9);
        for (int i = 0; i < ready; ++i) want[i] = "Taken";
        want[ready] = "Ready";
        if (ready + 1 < 10) want[ready + 1] = "Tomorrow";
        EXPECT_EQ(days(), want);
        EXPECT_EQ(settings::Constant_Login_Day_Count.get(), day + 1);
        EXPECT_EQ(settings::canHaveReward.get(), 0);
    }
}

// Two days in a row, then a gap over 3 March: the third visit must pay the first row of the table,
// not the third.
TEST_F(RewardPage, AMissedDayStartsTheTableAgain) {
    settings::Last_Reward_Day.set(Clock::dayOfYear({2026, 3, 1}) - 1);
    open("blank");
    visit({2026, 3, 1});
    visit({2026, 3, 2});
    EXPECT_EQ(message(), "Congratulations! You got 120 coins.");
    visit({2026, 3, 4});
    EXPECT_EQ(message(), "Congratulations! You got 75 coins.");
    // The day just paid still reads "Ready" on the visit that pays it; it turns into "Taken" when
    // the page is opened again.
    EXPECT_EQ(days(), (std::vector<std::string>{"Ready", "Tomorrow", "Later", "Later", "Later", "Later", "Later",
                                                "Later", "Later", "Later"}));
    // A whole year later on the next day's date: a break, not the next day.
    visit({2027, 3, 5});
    // 4 March 2026 is day 63 and 5 March 2027 is day 64, so the day numbers alone would look like
    // consecutive days.
    EXPECT_EQ(message(), "Congratulations! You got 75 coins.");
}

TEST_F(RewardPage, ThePageReachedAgainOnTheSameDayGrantsNothing) {
    settings::Last_Reward_Day.set(165);
    open("blank");
    visit({2026, 6, 15});
    const PlayerAccount once = stored();
    EXPECT_EQ(once.totalCoinCount, 75);
    // Loaded directly, because visit() would not go to the page once the reward is taken.
    load("rewardpage");
    EXPECT_EQ(stored(), once);
    EXPECT_EQ(settings::Constant_Login_Day_Count.get(), 1);
    EXPECT_EQ(message(), "You Have Already Collect Today's Reward. Come Back Tomorrow.");
    // The streak is already 1 here, so the paid day counts as taken and the second day is the one
    // to come.
    EXPECT_EQ(days(), (std::vector<std::string>{"Taken", "Tomorrow", "Later", "Later", "Later", "Later", "Later",
                                                "Later", "Later", "Later"}));
}

// The streak and the open reward may only move on once the account is saved; otherwise a failed
// save would cost the player the day.
TEST_F(RewardPage, ARewardThatCannotBeSavedStaysOpen) {
    settings::Last_Reward_Day.set(165);
    open("blank");
    {
        // Blocks the account's file during the visit only; the closing brace lets the retry below
        // save.
        economytest::SaveBlocker blocked("Painfo");
        visit({2026, 6, 15});
    }
    EXPECT_EQ(message(), "Your reward could not be saved. Come back to this page to collect it.");
    EXPECT_EQ(stored().totalCoinCount, 0);
    EXPECT_EQ(settings::canHaveReward.get(), 1);
    EXPECT_EQ(settings::Constant_Login_Day_Count.get(), 0);
    // No new daily check runs here. The reward left open is enough, and 75 coins show that the
    // streak still stands at its first day.
    load("rewardpage");
    EXPECT_EQ(stored().totalCoinCount, 75);
}

// Goes to the page and back through the real buttons; the button's colour is the player's only
// sign here that a reward waits.
TEST_F(RewardPage, TheMainMenusRewardButtonShowsWhetherTodaysRewardWaits) {
    settings::Last_Reward_Day.set(165);
    open("blank");
    Clock::setToday({2026, 6, 15});
    load("mainpage");
    EXPECT_EQ(sprite("Canvas/Daily Reward Button"), "button-gold");
    ASSERT_TRUE(tap("Canvas/Daily Reward Button"));
    // The tap only asks for the change of scene; it takes a frame before the active scene can be
    // checked.
    hw.frames(1);
    ASSERT_EQ(hw.world().activeSceneName(), "rewardpage");
    ASSERT_TRUE(tap("Canvas/Main Menu Button"));
    hw.frames(2);
    // The main menu has run its check again on the same date, and that must not open the reward a
    // second time.
    EXPECT_EQ(sprite("Canvas/Daily Reward Button"), "button-blue");
}
