// The fading notice: its timeline frame by frame, the newest notice winning, and pause holding it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"
#include "ui/FadingTextScript.h"

using namespace platform;
using tollivex::FadingTextScript;

namespace {

/// A level's game controller with its notice line, started (one frame run).
class FadingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        hw.world().registerScene("noticelevel", [](World& w) {
            GameObject& canvas = w.createUnborn("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& line = w.createUnborn("Notice", &canvas.transform());
            line.addComponent<RectTransform>();
            line.addComponent<Text>().text = "New Text";   // authored visible: start must hide it
            GameObject& controller = w.createUnborn("GameController");
            controller.tag = "GameController";
            controller.addComponent<FadingTextScript>().fadedText = line.getComponent<Text>();
        });
        hw.load("noticelevel");
        text = hw.find("Canvas/Notice")->getComponent<Text>();
        fading = hw.find("GameController")->getComponent<FadingTextScript>();
        hw.frames(1);
    }

    /// The text's alpha at the end of each of the next `n` frames.
    std::vector<float> alphas(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            hw.frames(1);
            out.push_back(text->color.a);
        }
        return out;
    }

    testsupport::HeadlessWorld hw;
    Text* text = nullptr;
    FadingTextScript* fading = nullptr;
};

TEST_F(FadingTextTest, NothingShowsBeforeTheFirstNotice) { EXPECT_EQ(text->color.a, 0.0f); }

// Fade in by 0.02 per step, hold for the timeout, fade out by 0.02 per step; at 60 frames a second every
// step of 0.01 s takes one frame.
TEST_F(FadingTextTest, ANoticeFadesInHoldsForItsTimeoutAndFadesOut) {
    fading->showFadingText("Hurt!", 2, Color{1, 0, 0, 0.25f});
    EXPECT_EQ(text->text, "Hurt!");
    EXPECT_EQ(text->color.a, 0.0f);

    const std::vector<float> a = alphas(60 * 4);
    int rising = 0;
    while (rising + 1 < static_cast<int>(a.size()) && a[rising + 1] > a[rising]) ++rising;
    EXPECT_NEAR(rising, 49, 1) << "about fifty steps of 0.02 up to full strength";
    const float top = a[rising];
    EXPECT_GE(top, 0.97f);
    int held = rising;
    while (held + 1 < static_cast<int>(a.size()) && a[held + 1] >= top) ++held;
    EXPECT_NEAR((held - rising) / 60.0, 2.0, 2.5 / 60) << "held at full strength for the timeout";
    int falling = held;
    while (falling + 1 < static_cast<int>(a.size()) && a[falling + 1] < a[falling]) ++falling;
    EXPECT_NEAR(falling - held, 50, 2) << "about fifty steps of 0.02 down";
    EXPECT_EQ(a.back(), 0.0f) << "ends transparent";
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(text->color.g, 0.0f);
    EXPECT_EQ(text->text, "Hurt!") << "the text stays in place";
    EXPECT_FALSE(fading->fadeCoroutine);
}

TEST_F(FadingTextTest, ANewerNoticeCutsTheRunningOneShort) {
    fading->showFadingText("Hurt!", 2, Color::red());
    alphas(30);
    ASSERT_GT(text->color.a, 0.4f);

    fading->showFadingText("Extra Life", 2, Color::green());
    EXPECT_EQ(text->text, "Extra Life");
    EXPECT_EQ(text->color, (Color{0, 1, 0, 0})) << "starts again from transparent, in the new hue";

    // The older notice would have ended about 190 frames from here; the newer one runs its full course.
    std::vector<float> a;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        hw.frames(1);
        ASSERT_EQ(text->color.r, 0.0f) << "frame " << frame << ": nothing of the older notice comes back";
        a.push_back(text->color.a);
    }
    EXPECT_GT(a[100], 0.97f) << "held";
    EXPECT_GT(a[195], 0.3f) << "still fading out when the older notice would have been gone";
    EXPECT_EQ(a.back(), 0.0f);
    EXPECT_EQ(text->text, "Extra Life");
}

TEST_F(FadingTextTest, APausedGameHoldsTheNotice) {
    fading->showFadingText("Time's Up..", 2, Color::red());
    alphas(20);
    const float before = text->color.a;
    Time::setTimeScale(0);
    alphas(120);
    EXPECT_EQ(text->color.a, before);
    Time::setTimeScale(1);
    alphas(5);
    EXPECT_GT(text->color.a, before);
}

}   // namespace
