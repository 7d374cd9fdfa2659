// The appear, disappear and dissolve effect: which material shows, and "_cutoff" over game time.
#include <gtest/gtest.h>

#include "play/BallPlayWorld.h"

using namespace platform;
using namespace tollivex;
using playtest::BallPlayWorld;

namespace {

// Runs a ball's appear, dissolve and disappear effects over game time and checks the material
// shown, the particles and how far "_cutoff" has come. One timer links the effects: appear and
// dissolve run it up from 0 to 3, and disappear runs it back down from wherever it stands. That is
// why most tests let the first appear finish before they start another effect. The value is read
// from the renderer's own material instance, as the shared asset keeps its 0.
float cutoff(BallPlayWorld& lw) { return lw.renderer->material().getFloat(SpawnEffect::kCutoffProperty); }

// The fixture's curve is the straight line from (0, 0) to (1, 1), and spawnEffectTime is 2, so "_cutoff" reads
// the timer ÷ 2 until it is 1.
TEST(SpawnEffectTest, AppearsAtStartWithTheSpawnMaterialOverOneSecond) {
    BallPlayWorld lw;
    lw.frames(1);
    EXPECT_EQ(lw.renderer->material().name, "ball spawn (Instance)");
    EXPECT_TRUE(lw.respawnFx->isPlaying());
    EXPECT_EQ(lw.respawnFx->duration, 2) << "the respawn particles last the effect's time";
    // The timer gains 2 per second: 1 after 0.5 s, so "_cutoff" is 0.5; 2.2 after 1.1 s, held at
    // 1; past its end at 3 after 1.6 s.
    lw.seconds(0.5);
    EXPECT_NEAR(cutoff(lw), 0.5f, 0.04f);
    lw.seconds(0.6);
    EXPECT_EQ(cutoff(lw), 1.0f);
    EXPECT_TRUE(lw.effect->appearCoroutine.isRunning()) << "appear runs on until the timer reaches 3";
    lw.seconds(0.5);
    EXPECT_FALSE(lw.effect->appearCoroutine.isRunning());
    EXPECT_GE(lw.effect->timer, SpawnEffect::kTimerEnd);
    EXPECT_TRUE(lw.renderer->enabled());
    EXPECT_EQ(lw.spawnMaterial->getFloat(SpawnEffect::kCutoffProperty), 0) << "the shared asset is left alone";
}

TEST(SpawnEffectTest, DissolveUsesTheDeadMaterialTwiceAsFastAndStaysVisible) {
    BallPlayWorld lw;
    lw.seconds(2);
    lw.effect->dissolve();
    EXPECT_EQ(lw.renderer->material().name, "ball dead (Instance)");
    EXPECT_TRUE(lw.dissolveFx->isPlaying());
    // At 4 per second the timer is at 1 after 0.25 s and reaches 3 after 0.75 s, well within the
    // next second.
    lw.seconds(0.25);
    EXPECT_NEAR(cutoff(lw), 0.5f, 0.06f);
    lw.seconds(1);
    EXPECT_FALSE(lw.effect->dissolveCoroutine.isRunning());
    EXPECT_EQ(cutoff(lw), 1.0f);
    EXPECT_TRUE(lw.renderer->enabled()) << "only disappear hides the ball";

    lw.effect->appear();   // resurrection
    EXPECT_EQ(lw.renderer->material().name, "ball spawn (Instance)");
    EXPECT_LT(cutoff(lw), 0.1f);
}

TEST(SpawnEffectTest, DisappearHoldsTheEndThenRunsBackAndHides) {
    BallPlayWorld lw;
    lw.seconds(2);   // appear done: timer at 3 or a little above
    lw.effect->disappear();
    EXPECT_EQ(lw.renderer->material().name, "ball spawn (Instance)") << "disappear keeps the current material";
    // From 3 down at 2 per second: 2.2 after 0.4 s, 1 after 1 s, and used up after 1.5 s, when the
    // ball is hidden.
    lw.seconds(0.4);
    EXPECT_EQ(cutoff(lw), 1.0f) << "the timer is still above 2";
    lw.seconds(0.6);
    EXPECT_NEAR(cutoff(lw), 0.5f, 0.06f);
    EXPECT_TRUE(lw.renderer->enabled());
    lw.seconds(0.6);
    EXPECT_FALSE(lw.renderer->enabled());
    EXPECT_LE(cutoff(lw), 0.02f);
}

TEST(SpawnEffectTest, DisappearBeforeAnyAppearHidesAtOnce) {
    BallPlayWorld lw;
    lw.effect->disappear();   // before the effect's start: the timer is 0
    EXPECT_FALSE(lw.renderer->enabled());
    EXPECT_TRUE(lw.respawnFx->isPlaying());
}

TEST(SpawnEffectTest, PausedGameHoldsTheEffect) {
    BallPlayWorld lw;
    // The appear is stopped midway, with "_cutoff" near 0.3, so there is room left to see it rise
    // again.
    lw.seconds(0.3);
    Time::setTimeScale(0);
    float held = cutoff(lw);
    lw.seconds(1);
    EXPECT_EQ(cutoff(lw), held);
    Time::setTimeScale(1);
    lw.seconds(0.3);
    EXPECT_GT(cutoff(lw), held);
}

}   // namespace
