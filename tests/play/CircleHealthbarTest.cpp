// The ball's health: fill and colours, the damage trail, burns, acid, healing, and the death chain.
#include <gtest/gtest.h>

#include <vector>

#include "platform/store/SettingsStore.h"
#include "play/BallPlayWorld.h"

using namespace platform;
using namespace tollivex;
using playtest::BallOptions;
using playtest::BallPlayWorld;

namespace {

TEST(CircleHealthbarTest, HitsSetTheFillTheColourAndKillAtZero) {
    struct Row {
        const char* what;
        // Applied in order to a ball with 100 hit points. Three hits of 25 leave 25, a fill of
        // 0.25.
        std::vector<float> hits;
        float fill;
        Color color;
        bool dead;
    };
    // The rows sit close to the colour limits: 0.41 is still high, 0.25 and 0.15 are middle and
    // 0.14 is low. The huge hit shows that health stops at zero rather than going negative.
    const Row rows[] = {
        {"three quarters off", {25, 25, 25}, 0.25f, CircleHealthbar::kMiddleColor, false},
        {"a fourth hit kills", {25, 25, 25, 25}, 0.0f, CircleHealthbar::kLowColor, true},
        {"exactly to zero kills", {100}, 0.0f, CircleHealthbar::kLowColor, true},
        {"just above the red line", {85}, 0.15f, CircleHealthbar::kMiddleColor, false},
        {"below the red line", {86}, 0.14f, CircleHealthbar::kLowColor, false},
        {"above the yellow line", {59}, 0.41f, CircleHealthbar::kHighColor, false},
        {"overkill", {1e10f}, 0.0f, CircleHealthbar::kLowColor, true},
    };
    for (const Row& r : rows) {
        BallPlayWorld lw;
        // The first frame lets the health bar start and take its hit points, so hits come after
        // it.
        lw.frames(1);
        for (float h : r.hits) lw.health->DamageHealth(h);
        EXPECT_NEAR(lw.healthImg->fillAmount(), r.fill, 1e-5) << r.what;
        EXPECT_NEAR(lw.health->getCurrentHealth(), r.fill, 1e-5) << r.what;
        EXPECT_EQ(lw.healthImg->color, r.color) << r.what;
        EXPECT_EQ(lw.health->isDead, r.dead) << r.what;
    }
}

TEST(CircleHealthbarTest, StartFillsFromMaxHealthAndTakesTheBallsHitPoints) {
    BallPlayWorld lw({.maxHP = 250});
    // Changed before the first frame because the start-up reads it. The block bar then takes the
    // rest, 1 - 0.8 = 0.2.
    lw.health->maxHealth = 0.8f;
    lw.frames(1);
    EXPECT_FLOAT_EQ(lw.healthImg->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(lw.damageImg->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(lw.blockImg->fillAmount(), 0.2f);
    EXPECT_EQ(lw.health->currentHP, 250);
    lw.health->DamageHealth(125);
    // 250 - 125 leaves 125, and 125 / 250 is 0.5; scaling by maxHealth would have given 0.4.
    EXPECT_FLOAT_EQ(lw.healthImg->fillAmount(), 0.5f) << "the redraw divides by maxHP, whatever maxHealth is";
}

TEST(CircleHealthbarTest, HealingStopsAtMaximumAndBringsTheDeadBack) {
    BallPlayWorld lw;
    lw.frames(1);
    lw.health->DamageHealth(30);
    lw.health->RestoreHealth(300);
    EXPECT_EQ(lw.health->currentHP, 100) << "70 + 300 of 100";
    lw.health->DamageHealth(100);
    ASSERT_TRUE(lw.health->isDead);
    lw.health->RestoreHealth(1000000);
    EXPECT_FALSE(lw.health->isDead);
    EXPECT_EQ(lw.healthImg->fillAmount(), 1.0f);
}

TEST(CircleHealthbarTest, DamageTrailRunsDownAtSixTenthsASecondAndJumpsUpOnHealing) {
    BallPlayWorld lw;
    lw.frames(1);
    lw.health->DamageHealth(50);
    EXPECT_EQ(lw.damageImg->fillAmount(), 1.0f) << "the trail starts where the health was";
    lw.seconds(0.5);
    // One 0.006 step per 0.01 s wait; at 60 frames a second each wait takes a frame, so 0.1 per 1/6 s at least.
    EXPECT_LT(lw.damageImg->fillAmount(), 1.0f);
    EXPECT_GT(lw.damageImg->fillAmount(), 0.5f);
    // Long enough for the trail to come to rest. It moves in fixed steps, so it may end below 0.5,
    // but by less than one kTrailStep.
    lw.seconds(3);
    EXPECT_LE(lw.damageImg->fillAmount(), 0.5f);
    EXPECT_GT(lw.damageImg->fillAmount(), 0.5f - CircleHealthbar::kTrailStep);
    lw.health->RestoreHealth(30);
    // 50 left plus 30 healed is 80 of 100, so the trail jumps from about 0.5 to 0.8 at once.
    EXPECT_NEAR(lw.damageImg->fillAmount(), 0.8f, 1e-5) << "healing lifts the trail to the health fill";
}

TEST(CircleHealthbarTest, FlameBurnDealsFiftyOneHitsWithTheFlameEffectShowing) {
    BallPlayWorld lw;
    lw.frames(1);
    lw.health->dotType = "flames";
    // The arguments are damage per hit, seconds between hits and total seconds. 5 / 0.1 suggests
    // 50 hits, but float rounding in the countdown lets one more through: 51 * 0.8 = 40.8, leaving
    // 59.2.
    lw.health->setDotDamage(0.8f, 0.1f, 5);
    EXPECT_TRUE(lw.flamesFx->isPlaying());
    lw.seconds(3);
    EXPECT_TRUE(lw.flamesFx->isPlaying());
    // Waits end on frame boundaries, so a 0.1 s wait can take 7 frames at 60 a second. 51 of those
    // last 5.95 s, which is why the burn still runs at 3 s and is over by 7 s.
    lw.seconds(4);
    EXPECT_NEAR(lw.health->currentHP, 100 - 51 * 0.8f, 1e-3) << "single-precision countdown: 51 hits";
    EXPECT_FALSE(lw.flamesFx->isPlaying());
    // A burn that runs out clears its kind and its flames, unlike one cancelled with
    // stopCaroutines().
    EXPECT_EQ(lw.health->dotType, "");
}

TEST(CircleHealthbarTest, NewBurnReplacesTheRunningOneAndStopCancels) {
    BallPlayWorld lw;
    lw.frames(1);
    lw.health->setDotDamage(10, 0.1f, 1);
    // If the first burn had landed even one hit of 10, health would end at 85 or lower, well
    // outside the 94 to 95 accepted below.
    lw.health->setDotDamage(1, 0.1f, 0.5f);
    lw.seconds(2);
    // 0.5 s at 0.1 s gives 5 or 6 hits of 1, depending on the float countdown; the first burn dealt none.
    EXPECT_GE(lw.health->currentHP, 94);
    EXPECT_LE(lw.health->currentHP, 95);

    lw.health->dotType = "flames";
    lw.health->setDotDamage(1, 0.1f, 5);
    lw.seconds(0.3);
    lw.health->stopCaroutines();
    // Sampled after the cancel, so a later drop could come only from a burn that kept running.
    float hp = lw.health->currentHP;
    lw.seconds(1);
    EXPECT_EQ(lw.health->currentHP, hp);
    EXPECT_EQ(lw.health->dotType, "flames") << "cancelling leaves the burn's kind";
    EXPECT_TRUE(lw.flamesFx->isPlaying()) << "cancelling leaves the flames";
}

TEST(CircleHealthbarTest, AcidTakesItsRateTimesFrameTime) {
    BallPlayWorld lw;
    lw.frames(1);
    lw.health->acidDamage = 3;
    lw.seconds(2);
    // 3 a second for 2 seconds takes 6 from 100. The tolerance allows for the last frame's share.
    EXPECT_NEAR(lw.health->currentHP, 94, 0.1);
    lw.health->acidDamage = 0;
    lw.seconds(1);
    EXPECT_NEAR(lw.health->currentHP, 94, 0.1);
}

TEST(CircleHealthbarTest, DeathStopsTheBallBlocksTheBarAndStartsTheJingleOnce) {
    BallPlayWorld lw;
    // A nonzero value, like the acid rate and the two effects started below, so that the checks
    // after death prove it was reset rather than never set.
    Settings::setInt("LevelSuccess", 5);
    lw.frames(1);
    lw.health->acidDamage = 0.5f;
    lw.dustFx->play();
    lw.flamesFx->play();
    lw.health->DamageHealth(100);

    EXPECT_TRUE(lw.health->isDead);
    EXPECT_EQ(lw.health->acidDamage, 0);
    EXPECT_FALSE(lw.flamesFx->isPlaying());
    EXPECT_FALSE(lw.dustFx->isPlaying());
    EXPECT_FALSE(lw.mover->enabled());
    EXPECT_FALSE(lw.collider->enabled());
    EXPECT_FALSE(lw.body->useGravity);
    EXPECT_EQ(lw.renderer->material().name, "ball dead (Instance)") << "the ball dissolves";
    EXPECT_TRUE(lw.dissolveFx->isPlaying());
    for (Button* b : {lw.menuBtn, lw.restartBtn, lw.pauseBtn, lw.inventoryBtn}) EXPECT_FALSE(b->interactable);
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 0);
    EXPECT_FALSE(lw.timeBar->timeCoroutine.isRunning());
    EXPECT_EQ(lw.effectPlayer->clip, lw.failClip);
    EXPECT_FALSE(lw.musicSource->isPlaying());

    // Hits on the dead ball do not die again: the jingle plays on rather than starting over.
    lw.seconds(0.5);
    // Taken about half a second into the jingle. Had the later hits restarted it, the player would
    // stand near 0.2 s, below this value.
    double jingleAt = lw.effectPlayer->time();
    lw.health->DamageHealth(10);
    lw.health->setDotDamage(1, 0.1f, 1);
    lw.seconds(0.2);
    EXPECT_GT(lw.effectPlayer->time(), jingleAt);
    EXPECT_EQ(lw.health->currentHP, 0);
}

TEST(CircleHealthbarTest, TurtleBossStaysAtZeroWithoutDying) {
    // There is no ball here, and healthbar is the one reference the test sets on the boss's
    // component. Music still playing and a quiet effect player show that the ball's death sequence
    // did not run.
    BallPlayWorld lw({.withBall = false});
    GameObject& boss = lw.world().createObject("TurtleBoss");
    auto& health = boss.addComponent<CircleHealthbar>();
    health.healthbar = &lw.image("BossHealth");
    lw.frames(1);
    health.DamageHealth(500);
    EXPECT_EQ(health.currentHP, 0);
    EXPECT_FALSE(health.isDead);
    EXPECT_TRUE(lw.musicSource->isPlaying());
    EXPECT_FALSE(lw.effectPlayer->isPlaying());
}

}   // namespace
