// The shipped offers screen, reached from the main menu as a player does (so the kept advert object is there):
// rewards within the daily limits, the last turn and the refusal after it, an advert that loads late, a double
// tap, an advert closed early, leaving while an advert is awaited, and a reward that cannot be saved.
#include "economy/EconomyScreen.h"

#include "data/SettingsKeys.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/ads/Ads.h"

using namespace tollivex;

namespace {

// Fixture for the offers screen. The turns left today live in settings, while the coins and
// diamonds won live in the saved account, so the tests check both sides of each reward.
class Offers : public economytest::EconomyScreen {
protected:
    // The base set-up goes first because it deletes all settings; counters written before it would
    // be lost.
    void SetUp() override {
        EconomyScreen::SetUp();
        settings::Coin_Reward_Watch_Ads_Count.set(10);
        settings::Diamond_Reward_Watch_Ads_Count.set(10);
        settings::canHaveReward.set(0);
        // Today's daily check has run: the main menu on the way refills nothing.
        settings::Last_Reward_Day.set(platform::Clock::dayOfYear());
        settings::Last_Reward_Date.set(platform::Clock::formatDate(platform::Clock::today()));
    }
    /// The main menu first (it keeps "GoogleAds"), then the offers screen with its advert loaded.
    void openOffers(const PlayerAccount& pa = account(0, 0), bool fill = true) {
        // The fill is chosen before any scene loads, so with false the screen opens with no advert
        // ready and a tapped offer has to wait.
        ads().setFill(fill);
        open("mainpage", pa);
        hw.frames(2);
        // This is load and not open: open would pass through the blank scene and write both data
        // files again, whereas the way from the main menu must stay direct.
        load("purchase");
        hw.frames(2);
    }
    platform::ScriptedAdProvider& ads() { return *platform::AdService::of(hw.world()).scripted(); }
    /// Taps the offer, then watches the advert to the end (or closes it early).
    void watch(const char* offer, bool toTheEnd = true) {
        // A failed ASSERT here ends only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(tap(std::string("Canvas/") + offer + "/Watch Button"));
        hw.frames(2);
        ASSERT_TRUE(ads().isShowing());
        // How the advert ends is the only difference between the two paths, and it decides whether
        // a reward is due.
        if (toTheEnd) ads().finish();
        else ads().close();
        hw.frames(3);
    }
    std::string left(const char* offer) { return text(std::string("Canvas/") + offer + "/Left"); }
};

}   // namespace

// Six adverts alternate between the offers, coins on even i and diamonds on odd, so each offer
// uses three of its ten turns and ends at 7.
TEST_F(Offers, EachWatchedAdvertPaysOnceAndUsesOneOfTodaysTurns) {
    openOffers();
    EXPECT_EQ(left("Coin Offer"), "10 Times Left");
    EXPECT_EQ(left("Diamond Offer"), "10 Times Left");
    int coins = 0, diamonds = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("advert " + std::to_string(i + 1));
        const bool forCoins = i % 2 == 0;
        watch(forCoins ? "Coin Offer" : "Diamond Offer");
        EXPECT_EQ(dialogHeader(), "Well Done");
        const PlayerAccount pa = stored();
        // The reward varies within a range, so it is measured as the change in the stored total:
        // if the first coin advert leaves 130 and the next one 300, the second paid 170. The
        // dialog must then name that same amount.
        const int gained = forCoins ? pa.totalCoinCount - coins : pa.totalDiamondCount - diamonds;
        if (forCoins) {
            EXPECT_GE(gained, 100);
            EXPECT_LE(gained, 249);
            EXPECT_EQ(dialog(), "Congratulations! You have got " + std::to_string(gained) + " coins!");
        } else {
            EXPECT_GE(gained, 1);
            EXPECT_LE(gained, 2);
            EXPECT_EQ(dialog(), "Congratulations! You have got " + std::to_string(gained) + " diamond(s)!");
        }
        coins = pa.totalCoinCount;
        diamonds = pa.totalDiamondCount;
        EXPECT_EQ(text("Canvas/Totals/Coins"), std::to_string(coins));
        // Without closing it, the next round could read this dialog's text in place of its own.
        closeDialog();
    }
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 7);
    EXPECT_EQ(settings::Diamond_Reward_Watch_Ads_Count.get(), 7);
    EXPECT_EQ(left("Coin Offer"), "7 Times Left");
}

TEST_F(Offers, TheLastTurnSaysComeBackTomorrowAndThenTheOfferIsRefusedBeforeAnyAdvert) {
    // Set before the screen opens, so that the label already shows the single turn on arrival.
    settings::Coin_Reward_Watch_Ads_Count.set(1);
    openOffers();
    EXPECT_EQ(left("Coin Offer"), "1 Times Left");
    watch("Coin Offer");
    closeDialog();
    EXPECT_EQ(left("Coin Offer"), "Come Back Tomorrow..");
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 0);
    // Taken after the first advert, so whatever that one added is left out and the equal counts
    // below speak for the refused tap alone.
    const int shows = ads().showCount(), loads = ads().loadCount();
    ASSERT_TRUE(tap("Canvas/Coin Offer/Watch Button"));
    hw.frames(2);
    EXPECT_EQ(dialogHeader(), "Caution");
    EXPECT_EQ(dialog(), "You have used all of your rights for today. Come back tomorrow.");
    EXPECT_EQ(ads().showCount(), shows);
    EXPECT_EQ(ads().loadCount(), loads) << "no advert is even requested";
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 0) << "never below zero";
}

TEST_F(Offers, AnAdvertThatLoadsLatePaysTheOfferThatWaitedForIt) {
    openOffers(account(0, 0), false);
    // The tap is taken although no advert is ready; the offer stays pending until one loads.
    ASSERT_TRUE(tap("Canvas/Coin Offer/Watch Button"));
    hw.seconds(1);
    EXPECT_FALSE(ads().isShowing());
    ads().setFill(true);
    hw.seconds(12);   // the request 6 seconds on loads, and shows at the look after it
    ASSERT_TRUE(ads().isShowing());
    ads().finish();
    hw.frames(3);
    EXPECT_GE(stored().totalCoinCount, 100);
    // Only the offer that waited is paid: the diamonds and their turns stay as they were.
    EXPECT_EQ(stored().totalDiamondCount, 0);
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 9);
    EXPECT_EQ(settings::Diamond_Reward_Watch_Ads_Count.get(), 10);
}

TEST_F(Offers, ADoubleTapWhileAnAdvertIsAwaitedPaysOnce) {
    openOffers(account(0, 0), false);
    ASSERT_TRUE(tap("Canvas/Coin Offer/Watch Button"));
    ASSERT_TRUE(tap("Canvas/Coin Offer/Watch Button"));
    // The other offer is tapped too while the coin offer waits. Its tap is taken but must neither
    // replace the waiting offer nor add a second reward.
    ASSERT_TRUE(tap("Canvas/Diamond Offer/Watch Button"));
    ads().setFill(true);
    hw.seconds(12);
    ASSERT_TRUE(ads().isShowing());
    ads().finish();
    hw.frames(3);
    const PlayerAccount pa = stored();
    EXPECT_GE(pa.totalCoinCount, 100);
    EXPECT_LE(pa.totalCoinCount, 249) << "one reward";
    EXPECT_EQ(pa.totalDiamondCount, 0);
    // This closes a gap in the range check: two small rewards, say 110 and 120, would total 230
    // and still pass below 249, but they would leave 8 turns.
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 9);
    EXPECT_EQ(settings::Diamond_Reward_Watch_Ads_Count.get(), 10);
    EXPECT_EQ(dialogCount(), 1);
}

TEST_F(Offers, AnAdvertClosedEarlyPaysNothingAndTheOfferIsOpenAgain) {
    openOffers();
    watch("Coin Offer", false);
    EXPECT_EQ(stored().totalCoinCount, 0);
    EXPECT_EQ(settings::Coin_Reward_Watch_Ads_Count.get(), 10);
    EXPECT_EQ(dialog(), "");
    hw.frames(3);   // the wrapper loads its next advert
    // A second full watch shows that the early close released the offer and did not leave it
    // waiting.
    watch("Coin Offer");
    EXPECT_GE(stored().totalCoinCount, 100);
}

TEST_F(Offers, LeavingWhileAnAdvertIsAwaitedShowsNoAdvertLater) {
    openOffers(account(0, 0), false);
    ASSERT_TRUE(tap("Canvas/Coin Offer/Watch Button"));
    hw.seconds(1);
    ASSERT_TRUE(tap("Canvas/Shop Button"));
    hw.frames(2);
    EXPECT_EQ(hw.world().activeSceneName(), "shop");
    ads().setFill(true);
    // Long enough for the repeated request, which comes about 6 seconds on, to load an advert and
    // for a wait that was still alive to show it.
    hw.seconds(13);
    EXPECT_FALSE(ads().isShowing());
    EXPECT_EQ(stored().totalCoinCount, 0);
}

TEST_F(Offers, ARewardThatCannotBeSavedIsNotKeptAndKeepsItsTurn) {
    openOffers(account(40, 0));
    {
        // The blocker covers the whole advert, since the reward is saved only at its end. Its
        // destructor settles pending saves while the folders still stand, so the failure has been
        // told before the checks after the brace.
        economytest::SaveBlocker blocked("Painfo");
        watch("Diamond Offer");
    }
    EXPECT_EQ(dialogHeader(), "Failed");
    EXPECT_EQ(stored().totalDiamondCount, 0);
    EXPECT_EQ(text("Canvas/Totals/Diamonds"), "0");
    // The turn counter is in settings, which the blocker does not touch, so it stays at 10 only if
    // the screen ties the turn to a saved reward.
    EXPECT_EQ(settings::Diamond_Reward_Watch_Ads_Count.get(), 10);
    EXPECT_EQ(left("Diamond Offer"), "10 Times Left");
}
