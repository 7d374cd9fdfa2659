// The shipped shop: what a new account sees, items and balls bought with exactly enough and one short, a ball
// bought twice, the refusals that never stack, a purchase whose save fails, and the active ball's picture.
#include "economy/EconomyScreen.h"

using namespace tollivex;

namespace {

// Fixture for the shop, adding only the widget paths; the account each test needs is passed to
// open.
class Shop : public economytest::EconomyScreen {
protected:
    // "SmallHeal" gives "Canvas/SmallHealBtn". The texts below a card repeat the stem, as in
    // "SmallHealCount" for items or "GolfBallText" for balls. The white ball has no such card, so
    // its path is written out where it is used.
    static std::string card(const char* stem) { return std::string("Canvas/") + stem + "Btn"; }
};

// The refusals are spelled out in full, so a changed wording in the shop fails these tests. Items
// and balls have separate sentences, and each names the currency that is short.
constexpr const char* kCoinsItem = "You Can't Buy This Item. You Don't Have Enough Coins.";
constexpr const char* kDiamondsItem = "You Can't Buy This Item. You Don't Have Enough Diamonds.";
constexpr const char* kCoinsBall = "You Can't Buy This Ball. You Don't Have Enough Coins.";
constexpr const char* kDiamondsBall = "You Can't Buy This Ball. You Don't Have Enough Diamonds.";
constexpr const char* kOwnedBall = "You Can't Buy This Ball. You Already Have This Ball.";

}   // namespace

// The counts come from the default account. The price texts carry no currency: the golf ball's 50
// is in diamonds, the brick ball's 40000 in coins.
TEST_F(Shop, ANewAccountSeesItsCountsTheWhiteBallOwnedAndThePrices) {
    open("shop");
    EXPECT_EQ(text("Canvas/Totals/Coins"), "0");
    EXPECT_EQ(text("Canvas/Totals/Diamonds"), "5");
    EXPECT_EQ(text(card("Resurection") + "/ResurectionCount"), "Have: 10");
    EXPECT_EQ(text(card("SmallHeal") + "/SmallHealCount"), "Have: 0");
    EXPECT_EQ(text("Canvas/SimpleWhiteBall/SimpleWhiteBallText"), "Have");
    EXPECT_EQ(text(card("GolfBall") + "/GolfBallText"), "50");
    EXPECT_EQ(text(card("BrickBall") + "/BrickBallText"), "40000");
    EXPECT_EQ(sprite("Canvas/Active Ball/Ball Info Button"), "ball-white");
}

TEST_F(Shop, AnItemCostsItsPriceOnceInItsCurrencyAndAddsOne) {
    struct Row {
        const char* stem;
        int coins, diamonds;
        const char* refusal;   // nullptr: bought
        // A pointer to member lets each row name the account field its item raises, so one loop
        // can read that field before and after the tap.
        int PlayerAccount::*count;
        int coinsAfter, diamondsAfter;
    };
    // Rows sit at the edge of a price: 125 coins buy the little hourglass and leave 0, while 124
    // are refused and stay 124. The amount in the other currency must come through unchanged, such
    // as the 3 diamonds beside the 500 coins.
    const Row rows[] = {
        {"LittleHourGlass", 125, 0, nullptr, &PlayerAccount::portableSmallHourglassCount, 0, 0},
        {"LittleHourGlass", 124, 0, kCoinsItem, &PlayerAccount::portableSmallHourglassCount, 124, 0},
        {"NewHourGlass", 500, 3, nullptr, &PlayerAccount::portableNewHourglassCount, 0, 3},
        {"SmallHeal", 99, 99, kCoinsItem, &PlayerAccount::smallHealFruitCount, 99,
         99},   // diamonds never pay coins' items
        {"FreshHeal", 351, 0, nullptr, &PlayerAccount::freshHealFruitCount, 1, 0},
        {"Resurection", 300, 0, nullptr, &PlayerAccount::resurrectionFruitCount, 0, 0},
        {"CoinAttractor", 5000, 1, nullptr, &PlayerAccount::coinAttractorFruitCount, 5000, 0},
        {"CoinAttractor", 5000, 0, kDiamondsItem, &PlayerAccount::coinAttractorFruitCount, 5000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + " with " + std::to_string(r.coins) + " coins, " +
                     std::to_string(r.diamonds) + " diamonds");
        const PlayerAccount before = account(r.coins, r.diamonds);
        // Opening again for each row stores a fresh account, so no row sees what an earlier one
        // bought.
        open("shop", before);
        ASSERT_TRUE(tap(card(r.stem)));
        EXPECT_EQ(dialog(), r.refusal ? r.refusal : "");
        const PlayerAccount after = stored();
        EXPECT_EQ(after.totalCoinCount, r.coinsAfter);
        EXPECT_EQ(after.totalDiamondCount, r.diamondsAfter);
        // Compared with the count before, since not every item starts at zero: the resurrection
        // fruit goes from 10 to 11.
        EXPECT_EQ(after.*r.count, before.*r.count + (r.refusal ? 0 : 1));
        EXPECT_EQ(text(card(r.stem) + "/" + r.stem + "Count"), "Have: " + std::to_string(after.*r.count));
        EXPECT_EQ(text("Canvas/Totals/Coins"), std::to_string(r.coinsAfter));
    }
}

TEST_F(Shop, EveryTapBuysOneMore) {
    open("shop", account(300, 0));
    // Three taps at 100 coins use up the 300 exactly. Each tap settles its save before the next,
    // so this covers repeated buying, not saves that overlap.
    for (int i = 0; i < 3; ++i) tap(card("SmallHeal"));
    EXPECT_EQ(stored().smallHealFruitCount, 3);
    EXPECT_EQ(stored().totalCoinCount, 0);
    EXPECT_EQ(dialog(), "");
}

TEST_F(Shop, ABallIsBoughtOnceForItsCurrency) {
    struct Row {
        const char* stem;
        const char* ball;
        int coins, diamonds;
        const char* refusal;
        int coinsAfter, diamondsAfter;
        const char* textAfter;
    };
    // A refused row keeps the price as the card's text, and a bought one turns to "Have". The golf
    // ball row with 1000000 coins and 49 diamonds shows that coins never stand in for diamonds.
    const Row rows[] = {
        {"RedMetallicBall", "Red Metallic Ball", 1000, 0, nullptr, 0, 0, "Have"},
        {"RedMetallicBall", "Red Metallic Ball", 999, 0, kCoinsBall, 999, 0, "1000"},
        {"GolfBall", "Golf Ball", 0, 50, nullptr, 0, 0, "Have"},
        {"GolfBall", "Golf Ball", 1000000, 49, kDiamondsBall, 1000000, 49, "50"},
        {"BrickBall", "Brick Ball", 40000, 0, nullptr, 0, 0, "Have"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.ball) + " with " + std::to_string(r.coins) + " coins, " +
                     std::to_string(r.diamonds) + " diamonds");
        open("shop", account(r.coins, r.diamonds));
        ASSERT_TRUE(tap(card(r.stem)));
        EXPECT_EQ(dialog(), r.refusal ? r.refusal : "");
        const PlayerAccount after = stored();
        EXPECT_EQ(after.totalCoinCount, r.coinsAfter);
        EXPECT_EQ(after.totalDiamondCount, r.diamondsAfter);
        // A default account owns one ball, so a bought one must be the second entry. The size is
        // tested first, which keeps index 1 from being read when the list holds only the white
        // ball.
        const bool owned = after.ownBallList.size() == 2 && after.ownBallList[1] == r.ball;
        EXPECT_EQ(owned, r.refusal == nullptr);
        EXPECT_EQ(after.activePlayerBall, "Simple White Ball") << "buying never makes a ball active";
        EXPECT_EQ(text(card(r.stem) + "/" + r.stem + "Text"), r.textAfter);
    }
}

TEST_F(Shop, AnOwnedBallIsRefusedAsOwnedAndTakesNothingEvenWhenUnaffordable) {
    // With 1500 coins the red ball's price of 1000 is within reach, so a shop that looked only at
    // the money would sell it again and leave 500.
    PlayerAccount pa = account(1500, 0);
    pa.ownBallList.push_back("Red Metallic Ball");
    pa.ownBallList.push_back("Shiny Ball");
    open("shop", pa);
    // Owned balls read "Have" on arrival; the others their prices.
    EXPECT_EQ(text(card("RedMetallicBall") + "/RedMetallicBallText"), "Have");
    EXPECT_EQ(text(card("ShinyBall") + "/ShinyBallText"), "Have");
    EXPECT_EQ(text(card("WoodenBall") + "/WoodenBallText"), "25000");
    for (const char* stem : {"RedMetallicBall", "ShinyBall"}) {
        SCOPED_TRACE(stem);
        ASSERT_TRUE(tap(card(stem)));
        EXPECT_EQ(dialog(), kOwnedBall);
        // Needed between the two taps: a refusal does not replace an open dialog, so the second
        // check would otherwise read the first ball's message.
        closeDialog();
    }
    EXPECT_EQ(stored().totalCoinCount, 1500);
    EXPECT_EQ(stored().ownBallList.size(), 3u);
}

TEST_F(Shop, ARefusalIsNeverStackedOnAnOpenDialog) {
    open("shop", account(0, 0));
    // Three refusals with different texts are provoked, so the text that remains tells which one
    // was kept: the first. Whether the later taps are taken is not checked, since an open dialog
    // may cover the cards.
    tap(card("SmallHeal"));
    tap(card("GolfBall"));
    tap(card("CoinAttractor"));
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(dialog(), kCoinsItem);
}

TEST_F(Shop, APurchaseThatCannotBeSavedIsTakenBackAndTold) {
    open("shop", account(2000, 0));
    {
        economytest::SaveBlocker blocked("Painfo");
        // The tap settles its save while the blocker still stands, so the failure dialog is
        // already there to read.
        ASSERT_TRUE(tap(card("SmallHeal")));
        EXPECT_EQ(dialogHeader(), "Failed");
        EXPECT_EQ(dialog(), "Your purchase could not be saved, so nothing was taken. Please try again.");
        closeDialog();
        ASSERT_TRUE(tap(card("RedMetallicBall")));
        closeDialog();
    }
    // The whole account is compared, not just the coins, so an item or ball left behind would show
    // as well.
    EXPECT_EQ(stored(), account(2000, 0)) << "the file holds what it held";
    EXPECT_EQ(text("Canvas/Totals/Coins"), "2000");
    EXPECT_EQ(text(card("SmallHeal") + "/SmallHealCount"), "Have: 0");
    EXPECT_EQ(text(card("RedMetallicBall") + "/RedMetallicBallText"), "1000");
    // Once the store takes writes again, the same tap buys.
    ASSERT_TRUE(tap(card("RedMetallicBall")));
    // This also checks the account the screen itself holds: had it kept the failed purchase of the
    // heal, 100 coins more would be gone and 900 left instead of 1000.
    EXPECT_EQ(stored().ownBallList.back(), "Red Metallic Ball");
    EXPECT_EQ(stored().totalCoinCount, 1000);
}

TEST_F(Shop, TheActiveBallsPictureIsShown) {
    // The last row covers a stored name that matches no ball, which falls back to the white
    // picture. The first entry is written as std::pair to fix the element type that the other
    // braces convert to.
    for (auto [ball, picture] :
         {std::pair{"Golf Ball", "ball-golf"}, {"Brick Ball", "ball-brick"}, {"No Such Ball", "ball-white"}}) {
        PlayerAccount pa = account(0, 0);
        pa.activePlayerBall = ball;
        open("shop", pa);
        EXPECT_EQ(sprite("Canvas/Active Ball/Ball Info Button"), picture) << ball;
    }
}

TEST_F(Shop, TheButtonsLeadOn) {
    for (auto [button, scene] : {std::pair{"Canvas/Upgrade Button", "upgrade"},
                                 {"Canvas/Offers Button", "purchase"},
                                 {"Canvas/Main Menu Button", "mainpage"}}) {
        // Each round starts in the shop again, because the tap before it led away.
        open("shop");
        ASSERT_TRUE(tap(button));
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), scene) << button;
    }
}
