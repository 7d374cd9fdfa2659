// The upgrade rules of a ball kind, run on the shipped default balls: what each level costs and gives, the top
// level, short coins, the ultimate power, the account's copy of the active ball, and the refusal dialogs.
#include <gtest/gtest.h>

#include <climits>

#include "data/BallProperties.h"
#include "data/DefaultContent.h"
#include <string>
#include <vector>

using namespace tollivex;

namespace {

// The order is shared: currentLevels, upgradeValues, statOf and activeOf use the same index for
// the same statistic, so an entry moved here must move there too. "endurance" is the upgrade type
// whose value is stored as health.
constexpr const char* kStats[] = {"speed", "jump", "endurance", "rushpower", "rushduration"};

// Hands back a copy, so a test can upgrade its ball without touching another's. An unknown name
// records a failure and returns an empty ball, since a function with a return value cannot use a
// fatal assertion.
BallProperties ball(const char* name) {
    for (BallProperties& b : makeDefaultBalls())
        if (b.name == name) return b;
    ADD_FAILURE() << "no default ball " << name;
    return {};
}

// Maps an index of kStats to its field; i must be 0 to 4, as nothing checks it.
float statOf(const Stats& s, int i) {
    const float v[] = {s.speed, s.jump, s.health, s.rushPower, s.rushDuration};
    return v[i];
}

// The account's counterpart of statOf, in the same order, so both can be compared at one index.
float activeOf(const PlayerAccount& pa, int i) {
    const float v[] = {pa.activeBallSpeed, pa.activeBallJump, pa.activeBallHealth, pa.activeBallRushPower,
                       pa.activeBallRushDuration};
    return v[i];
}

// The active ball's five values are left at the PlayerAccount defaults; naming another ball in
// `active` does not bring that ball's values into the account.
PlayerAccount accountWith(int coins, int diamonds, const char* active = "Simple White Ball") {
    PlayerAccount pa;
    pa.totalCoinCount = coins;
    pa.totalDiamondCount = diamonds;
    pa.activePlayerBall = active;
    return pa;
}

}   // namespace

// Every statistic of every ball, raised from level 0 to the top with exactly the price of each level: the price
// is the shared list at that statistic's own level, the value grows by its gain, and the account follows only
// while the ball is the active one.
TEST(BallPropertiesTest, EveryLevelOfEveryStatisticCostsItsPriceAndAddsItsGain) {
    // b stays at level 0 as the baseline for prices and gains, while the copy rec takes the
    // upgrades.
    for (BallProperties b : makeDefaultBalls()) {
        for (bool active : {true, false}) {
            BallProperties rec = b;
            PlayerAccount pa = accountWith(0, 0, active ? b.name.c_str() : "Some Other Ball");
            // Brings the account into step with the ball before the first upgrade, so that later
            // differences come from upgrades alone.
            pa = rec.UpdateCurrentValues(pa);
            for (int s = 0; s < 5; ++s) {
                for (int level = 0; level < 5; ++level) {
                    SCOPED_TRACE(b.name + " " + kStats[s] + " from level " + std::to_string(level));
                    // The index is this statistic's own level, so raising speed to the top does
                    // not make the first level of jump dearer.
                    const int price = b.upgradeCosts[level];
                    pa.totalCoinCount = price;   // exactly enough
                    const PlayerAccount before = pa;
                    pa = rec.upgrade(kStats[s], pa);
                    EXPECT_EQ(pa.totalCoinCount, 0);
                    EXPECT_EQ(rec.currentLevels[s], level + 1);
                    // Worked out from the base value and not from the previous step: the red
                    // ball's speed, 5.4 with a gain of 0.12, is wanted at 5.52 after one level and
                    // 6.0 after five. Repeated additions may round differently, hence the float
                    // tolerance.
                    const float want = statOf(b.statValues, s) + b.upgradeValues[s] * static_cast<float>(level + 1);
                    EXPECT_FLOAT_EQ(statOf(rec.currentStatValues, s), want);
                    if (active) EXPECT_FLOAT_EQ(activeOf(pa, s), want);
                    else EXPECT_EQ(activeOf(pa, s), activeOf(before, s)) << "not the active ball";
                }
                // At the top: refused whatever the coins.
                pa.totalCoinCount = INT_MAX;
                // With the largest possible balance a refusal can come only from the level, and an
                // unchanged balance shows that nothing was charged.
                pa = rec.upgrade(kStats[s], pa);
                EXPECT_EQ(pa.totalCoinCount, INT_MAX) << b.name << " " << kStats[s] << " above the top";
                EXPECT_EQ(rec.currentLevels[s], 5);
            }
        }
    }
}

// One ball followed with literal figures, so a wrong default shows up here even where the test
// above, which takes its expectations from the ball itself, would agree with it.
TEST(BallPropertiesTest, TheWhiteBallsFiguresAsThePlayerSeesThem) {
    BallProperties white = ball("Simple White Ball");
    PlayerAccount pa = accountWith(3750, 20);
    for (const char* s : kStats)
        for (int i = 0; i < 5; ++i) pa = white.upgrade(s, pa);
    EXPECT_EQ(pa.totalCoinCount, 0) << "5 × (50 + 100 + 150 + 200 + 250)";
    EXPECT_EQ(white.currentStatValues, Stats(5.5f, 5.5f, 125, 8, 2.5f));
    // Has to come after the loop: the ultimate power is refused while a statistic is below level
    // 5. It takes the 20 diamonds the account began with.
    pa = white.upgrade("ultimate", pa);
    EXPECT_TRUE(white.hasUltimatePower);
    EXPECT_EQ(pa.totalDiamondCount, 0);
    // The ultimate power adds to the fully upgraded values: speed goes from 5.5 to 5.7 and health
    // from 125 to 140.
    EXPECT_EQ(white.currentStatValues, Stats(5.7f, 5.6f, 140, 8.4f, 3));
    EXPECT_EQ(pa.activeBallHealth, 140.0f);
}

// Each row sits at or near a limit, such as 49 and 50 coins for a price of 50. An unknown type has
// an empty refusal as well, yet must change nothing.
TEST(BallPropertiesTest, RefusalsChangeNeitherTheBallNorTheAccount) {
    struct Row {
        const char* why;
        const char* type;
        int levelsAtTop;   // how many statistics start at level 5 (the rest at 4)
        int coins, diamonds;
        bool owned;
        const char* refusal;   // "" for an upgrade that goes through
    };
    const Row rows[] = {
        {"one coin short of level 0", "speed", 0, 49, 0, false, BallProperties::kCoinsRefusal},
        {"exactly enough", "speed", 0, 50, 0, false, ""},
        {"second level costs the second price though others are at 0", "jump", 0, 99, 0, false,
         BallProperties::kCoinsRefusal},
        {"top level with plenty of coins", "endurance", 5, 1000000, 0, false, BallProperties::kCoinsRefusal},
        {"ultimate with one statistic at 4", "ultimate", 4, 0, 1000, false, BallProperties::kDiamondsRefusal},
        {"ultimate one diamond short", "ultimate", 5, 0, 19, false, BallProperties::kDiamondsRefusal},
        {"ultimate with exactly enough", "ultimate", 5, 0, 20, false, ""},
        {"ultimate owned already", "ultimate", 5, 0, 1000, true, BallProperties::kOwnedRefusal},
        {"an unknown type", "Speed", 0, 1000, 1000, false, ""},
        {"no type", "", 0, 1000, 1000, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        BallProperties b = ball("Simple White Ball");
        // Index 1 is jump. At level 1 its next price is 100, so 99 coins fall one short, though
        // they would pay for a first level.
        if (std::string(r.type) == "jump") b.currentLevels[1] = 1;
        // Other rows keep the ball's default levels. For the ultimate rows a count of 4 gives
        // levels 5, 5, 5, 5, 4, and a count of 5 puts the whole ball at the top.
        if (std::string(r.type) == "ultimate" || r.levelsAtTop == 5) {
            b.currentLevels = {4, 4, 4, 4, 4};
            for (int i = 0; i < r.levelsAtTop; ++i) b.currentLevels[i] = 5;
        }
        b.hasUltimatePower = r.owned;
        // The levels and the ownership were written straight into the record, so its current
        // values are set again before the snapshot is taken.
        b.setCurrentValues();
        const BallProperties recordBefore = b;
        const PlayerAccount pa = accountWith(r.coins, r.diamonds);
        EXPECT_EQ(b.refusalOf(r.type, pa), r.refusal);
        const PlayerAccount after = b.upgrade(r.type, pa);
        const bool paid = after.totalCoinCount != pa.totalCoinCount || after.totalDiamondCount != pa.totalDiamondCount;
        // Tells an accepted upgrade from an ignored type, as both have an empty refusal. Names are
        // case-sensitive: "Speed" is not "speed".
        const bool known = statIndexOf(r.type) >= 0 || std::string(r.type) == "ultimate";
        // The first character of an empty refusal is the terminating zero, which reads as false.
        if (*r.refusal || !known) {
            EXPECT_FALSE(paid);
            EXPECT_EQ(b.currentLevels, recordBefore.currentLevels);
            EXPECT_EQ(b.hasUltimatePower, recordBefore.hasUltimatePower);
        } else {
            EXPECT_TRUE(paid);
        }
        // Whatever happened, the account holds the active ball's values afterwards.
        EXPECT_EQ(after.activeBallSpeed, b.currentStatValues.speed);
        EXPECT_EQ(after.activeBallHealth, b.currentStatValues.health);
    }
}

// Compared exactly: adding in double precision and rounding afterwards could differ in the last
// bit.
TEST(BallPropertiesTest, TheRedBallsSpeedAtLevelOneIsTheSinglePrecisionSum) {
    BallProperties red = ball("Red Metallic Ball");
    PlayerAccount pa = red.upgrade("speed", accountWith(75, 0));
    EXPECT_EQ(red.currentStatValues.speed, 5.4f + 0.12f);
    EXPECT_EQ(pa.activeBallSpeed, 5.0f) << "the white ball is active: the account keeps its copy";
}

// The callback hears two refusals, in order: 10 coins against a price of 50, then the ultimate
// power with the statistics still at level 0. The paid upgrade and the unknown "bounce" stay
// silent.
TEST(BallPropertiesTest, OnlyARefusalIsTold) {
    BallProperties white = ball("Simple White Ball");
    std::vector<std::string> told;
    auto tell = [&](std::string_view m) { told.emplace_back(m); };
    PlayerAccount pa = white.upgrade("speed", accountWith(10, 0), tell);
    pa = white.upgrade("ultimate", pa, tell);
    pa.totalCoinCount = 50;
    pa = white.upgrade("speed", pa, tell);
    pa = white.upgrade("bounce", pa, tell);
    EXPECT_EQ(told, (std::vector<std::string>{BallProperties::kCoinsRefusal, BallProperties::kDiamondsRefusal}));
    EXPECT_EQ(white.currentLevels[0], 1);
}
