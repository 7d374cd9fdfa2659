// The stamina cycle: a full bar lasts the rush duration, an empty one keeps the ball tired until it is full.
#include <gtest/gtest.h>

#include "platform/widgets/Image.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

class StaminaWorld : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& barObject = hw.world().createObject("staminabar");
        bar = &barObject.addComponent<Image>();
        bar->setFillAmount(StaminabarComponent::kFullFill);
        GameObject& buttonObject = hw.world().createObject("rushBtn");
        rush = &buttonObject.addComponent<Joybutton>();
        GameObject& ball = hw.world().createObject("Player");
        stamina = &ball.addComponent<StaminabarComponent>();
        stamina->staminabar = bar;
        stamina->joybutton = rush;
        stamina->duration = 2.5f;
        stamina->actived = true;
    }

    testsupport::HeadlessWorld hw;
    Image* bar = nullptr;
    Joybutton* rush = nullptr;
    StaminabarComponent* stamina = nullptr;
};

/// Frames of 1/60 s until `done` holds, at most `limit`.
template <class F>
int framesUntil(testsupport::HeadlessWorld& hw, F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
        hw.frames(1);
        ++n;
    }
    return n;
}

TEST_F(StaminaWorld, FullBarLastsTheRushDurationThenStaysTiredUntilFullAgain) {
    rush->Pressed = true;
    int rushFrames = framesUntil(
        hw, [&] { return stamina->isTired; }, 1000);
    EXPECT_NEAR(rushFrames, 150, 1) << "a full bar of 2.5 s lasted " << rushFrames << " frames";
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(bar->color, StaminabarComponent::kTiredColor);
    EXPECT_FALSE(stamina->canRush());

    // Still holding the button: the bar refills anyway, and the ball stays tired until it is full.
    hw.seconds(2);
    EXPECT_TRUE(stamina->isTired);
    EXPECT_NEAR(bar->fillAmount(), 0.16f, 0.003f);
    int tiredFrames = 120 + framesUntil(
                                hw, [&] { return !stamina->isTired; }, 1000);
    EXPECT_NEAR(tiredFrames, 300, 1) << "an empty bar refilled in " << tiredFrames << " frames, not 5 s";
    EXPECT_EQ(bar->fillAmount(), StaminabarComponent::kFullFill);
    EXPECT_EQ(bar->color, StaminabarComponent::kFreshColor);
    EXPECT_TRUE(stamina->canRush());

    // Fresh again with the button still held: it drains at once.
    hw.seconds(1);
    EXPECT_NEAR(bar->fillAmount(), 0.4f - 0.16f, 0.003f);
}

TEST_F(StaminaWorld, ReleasingBeforeEmptyRefillsAtOnceAndNeverPastFull) {
    rush->Pressed = true;
    hw.seconds(1);
    EXPECT_NEAR(bar->fillAmount(), 0.24f, 0.003f);
    rush->Pressed = false;
    hw.seconds(1);
    EXPECT_NEAR(bar->fillAmount(), 0.32f, 0.003f);
    EXPECT_FALSE(stamina->isTired);
    hw.seconds(5);
    EXPECT_EQ(bar->fillAmount(), StaminabarComponent::kFullFill);
}

TEST_F(StaminaWorld, UnavailableRushLeavesTheBarAlone) {
    stamina->actived = false;
    rush->Pressed = true;
    hw.seconds(3);
    EXPECT_EQ(bar->fillAmount(), StaminabarComponent::kFullFill);
    EXPECT_FALSE(stamina->isTired);
    EXPECT_FALSE(stamina->canRush());
}

TEST_F(StaminaWorld, WithoutItsBarTheBallHasNoStaminaToSpend) {
    // Nothing could drain, so allowing the rush would make it endless.
    hw.world().destroy(bar->gameObject());
    hw.frames(1);
    rush->Pressed = true;
    hw.seconds(5);
    EXPECT_FALSE(stamina->canRush());
}

TEST_F(StaminaWorld, ZeroDurationEmptiesOnTheFirstHeldFrame) {
    stamina->duration = 0;   // rush available by the scene, but nothing to spend: no division by zero
    rush->Pressed = true;
    hw.frames(1);
    EXPECT_TRUE(stamina->isTired);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(StaminaWorld, PausedGameHoldsTheBar) {
    rush->Pressed = true;
    hw.seconds(1);
    float before = bar->fillAmount();
    Time::setTimeScale(0);
    hw.seconds(2);
    Time::setTimeScale(1);
    EXPECT_EQ(bar->fillAmount(), before);
}

TEST(JoybuttonTest, HeldFromFingerDownUntilItLiftsAndReleasedWhenHidden) {
    testsupport::HeadlessWorld hw;
    GameObject& object = hw.world().createObject("jumpBtn");
    Joybutton& button = object.addComponent<Joybutton>();
    PointerEvent finger;
    button.onPointerDown(finger);
    EXPECT_TRUE(button.Pressed);
    button.onPointerUp(finger);
    EXPECT_FALSE(button.Pressed);

    button.onPointerDown(finger);
    object.setActive(false);   // the release of this finger will never reach it
    EXPECT_FALSE(button.Pressed);
}

}   // namespace
