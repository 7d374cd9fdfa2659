// The level clock: 0.05 s steps on game time, the cap on restored time, pausing, and the time-up chain.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/SettingsStore.h"
#include "play/BallPlayWorld.h"

using namespace platform;
using namespace tollivex;
using playtest::BallOptions;
using playtest::BallPlayWorld;

namespace {

/// How far `timeLeft` is from the nearest whole number of 0.05 s steps below the full time.
float offStep(float full, float left) {
    // 30 full and 19.95 left give 201 steps, a distance of 0; 19.98 left would give 200.4 and a
    // distance of 0.4.
    float steps = (full - left) / TimeCounterComponent::kStep;
    return std::fabs(steps - std::round(steps));
}

TEST(TimeCounterComponentTest, CountsDownInTwentiethsAndNeverRestoresPastFull) {
    BallPlayWorld lw;
    lw.seconds(10);
    TimeCounterComponent& t = *lw.timeBar;
    EXPECT_NEAR(t.timeLeft, 20, 0.1);
    EXPECT_LT(offStep(30, t.timeLeft), 0.01f) << "time is taken off in 0.05 s steps, not per frame";
    EXPECT_NEAR(lw.timeImg->fillAmount(), 2.0f / 3.0f, 0.005f);

    t.RestoreTime(10);   // a small hourglass on 20 s left: 30, the full time
    EXPECT_NEAR(t.timeLeft, 30, 1e-4);
    t.RestoreTime(10);   // on a full bar: nothing
    EXPECT_EQ(t.timeLeft, 30);
    EXPECT_EQ(lw.timeImg->fillAmount(), 1.0f);
    EXPECT_EQ(t.getTimeLeft(), t.timeLeft);
}

TEST(TimeCounterComponentTest, PausedGameHoldsTheClockAndSlowMotionSlowsIt) {
    BallPlayWorld lw;
    lw.seconds(1);
    float before = lw.timeBar->timeLeft;
    Time::setTimeScale(0);
    lw.seconds(5);
    EXPECT_EQ(lw.timeBar->timeLeft, before);
    Time::setTimeScale(0.1f);   // the tutorial dialog
    // 5 s at a tenth of the speed take 0.5 s off the clock, and the full second after it brings
    // the total to 1.5. The tolerance leaves room for one step of 0.05.
    lw.seconds(5);
    EXPECT_NEAR(lw.timeBar->timeLeft, before - 0.5f, 0.06f);
    Time::setTimeScale(1);
    lw.seconds(1);
    EXPECT_NEAR(lw.timeBar->timeLeft, before - 1.5f, 0.06f);
}

TEST(TimeCounterComponentTest, TimeUpKillsAFullHealthBallOnceWithTheNoticeAndTheJingle) {
    BallPlayWorld lw({.timeCounter = 1});
    lw.seconds(0.9);
    // An ASSERT, because a ball already dead here would make the checks after time-up meaningless.
    ASSERT_FALSE(lw.health->isDead);
    lw.seconds(0.2);
    EXPECT_TRUE(lw.health->isDead) << "time ran out without killing the ball";
    EXPECT_LE(lw.timeBar->timeLeft, 0.0f);
    EXPECT_FALSE(lw.timeBar->timeCoroutine.isRunning());
    EXPECT_EQ(lw.noticeText->text, "Time's Up..");
    EXPECT_EQ(lw.effectPlayer->clip, lw.failClip);
    EXPECT_TRUE(lw.effectPlayer->isPlaying());
    EXPECT_FALSE(lw.musicSource->isPlaying());
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 0);
    // A missing key could also read as 0, so this proves that the failure was really written.
    EXPECT_TRUE(Settings::hasKey("LevelSuccess"));

    // Nothing counts on after time-up: the jingle is not restarted and the clock stays put.
    double jingleAt = lw.effectPlayer->time();
    float left = lw.timeBar->timeLeft;
    lw.seconds(0.5);
    // A restarted jingle would be back near its beginning, so a later position means it played on.
    EXPECT_GT(lw.effectPlayer->time(), jingleAt);
    EXPECT_EQ(lw.timeBar->timeLeft, left);
}

TEST(TimeCounterComponentTest, NoTimeAtAllIsUpAtOnce) {
    // With a full time of 0 no step has to pass first: a single frame is enough.
    BallPlayWorld lw({.timeCounter = 0});
    lw.frames(1);
    EXPECT_TRUE(lw.health->isDead);
}

TEST(TimeCounterComponentTest, DisabledClockInNormalChaptersNeverCounts) {
    BallPlayWorld lw({.timeBarEnabled = false, .timeCounter = 1});
    // Three times the full time, so a running clock would have killed the ball.
    lw.seconds(3);
    EXPECT_FALSE(lw.health->isDead);
    EXPECT_FALSE(lw.timeBar->timeCoroutine.isRunning());
}

// EndCoroutine stops the clock in both modes, but restartCoroutine starts it again only in
// GameMode 1.
TEST(TimeCounterComponentTest, EndAndRestartFollowTheGameMode) {
    struct Row {
        int gameMode;
        bool restarts;
    };
    for (Row r : {Row{0, false}, Row{1, true}}) {
        BallPlayWorld lw;
        // Set after the world is built, so the mode has to be read when the restart is called.
        Settings::setInt("GameMode", r.gameMode);
        lw.seconds(1);
        lw.timeBar->EndCoroutine();
        lw.timeBar->EndCoroutine();   // stopping twice is harmless
        float held = lw.timeBar->timeLeft;
        lw.seconds(1);
        EXPECT_EQ(lw.timeBar->timeLeft, held) << "GameMode " << r.gameMode;
        lw.timeBar->restartCoroutine();
        lw.seconds(1);
        EXPECT_NEAR(lw.timeBar->timeLeft, r.restarts ? held - 1 : held, 0.06f) << "GameMode " << r.gameMode;
    }
}

TEST(TimeCounterComponentTest, RestartWhileCountingReplacesTheCountdown) {
    BallPlayWorld lw;
    Settings::setInt("GameMode", 1);
    lw.seconds(1);
    // Called twice while the first countdown still runs. If the old ones were not stopped, three
    // would run together and 2 s of play would take 6 s off the clock.
    lw.timeBar->restartCoroutine();
    lw.timeBar->restartCoroutine();
    float before = lw.timeBar->timeLeft;
    lw.seconds(2);
    EXPECT_NEAR(lw.timeBar->timeLeft, before - 2, 0.06f) << "two countdowns ran at once";
}

}   // namespace
