// The shipped templates of the ball's controls and bars, placed in a canvas and worked by fingers.
#include <gtest/gtest.h>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/Joybutton.h"
#include "play/StaminabarComponent.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Gives each test a fresh headless world with one canvas and a fixed 1920 by 1080 screen. The
// canvas must exist before place() runs, because copies are parented to its transform, and touch
// points depend on the screen size set here.
class InLevelCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &hw.world().createObject("Canvas");
        canvas->addComponent<Canvas>();
        widgets = &WidgetSystem::of(hw.world());
        widgets->setScreenSize({1920, 1080});
    }
    GameObject& place(const char* name) {
        GameObject* t = hw.world().findTemplate(name);
        EXPECT_TRUE(t) << name;
        return hw.world().instantiate(*t, &canvas->transform());
    }
    // Touch points come from the copy's own screen rectangle, so the tests keep working when a
    // template's position or size changes.
    Vec2 centreOf(const GameObject& g) { return widgetScreenRect(g).value().center(); }

    testsupport::HeadlessWorld hw;
    GameObject* canvas = nullptr;
    WidgetSystem* widgets = nullptr;
};

TEST_F(InLevelCanvas, JumpAndRushButtonsAreHeldByTheirOwnFingers) {
    auto& jump = *place("jumpButton").getComponent<Joybutton>();
    auto& rush = *place("rushButton").getComponent<Joybutton>();
    // Pointer ids stand for fingers: 1 stays with jump and 2 with rush, so releasing 1 must leave
    // rush pressed.
    widgets->pointers().down(1, centreOf(jump.gameObject()));
    widgets->pointers().down(2, centreOf(rush.gameObject()));
    hw.frames(1);
    EXPECT_TRUE(jump.Pressed);
    EXPECT_TRUE(rush.Pressed);
    widgets->pointers().up(1, {0, 0});   // lifted somewhere else: still a release
    hw.frames(1);
    EXPECT_FALSE(jump.Pressed);
    EXPECT_TRUE(rush.Pressed);
}

TEST_F(InLevelCanvas, BothJoysticksSteerAtOnceWithTheirKnobs) {
    GameObject& moveObject = place("movementJoystick");
    GameObject& turnObject = place("cameraJoystick");
    auto& move = *moveObject.getComponent<Joystick>();
    auto& turn = *turnObject.getComponent<Joystick>();
    ASSERT_TRUE(move.handle) << "the knob reference resolves inside the copy";
    // The handle must belong to this copy. A reference still aimed at the template's knob would
    // pass the null check above but move the wrong object.
    EXPECT_TRUE(move.handle->gameObject().transform().isChildOf(moveObject.transform()));
    Vec2 m = centreOf(moveObject), t = centreOf(turnObject);
    widgets->pointers().down(1, m);
    widgets->pointers().down(2, t);
    widgets->pointers().move(1, m + Vec2{400, 0});    // far right: full deflection
    // Screen y grows downwards, so a drag of -400 goes up and is expected to read as +1 on the
    // vertical axis.
    widgets->pointers().move(2, t + Vec2{0, -400});   // up the screen
    hw.frames(1);
    EXPECT_NEAR(move.horizontal(), 1, 1e-4);
    EXPECT_NEAR(turn.vertical(), 1, 1e-4);
}

TEST_F(InLevelCanvas, BarsStartFullAndLetFingersThrough) {
    GameObject& health = place("healthBar");
    GameObject& stamina = place("staminaBar");
    GameObject& time = place("timeBar");
    struct Row {
        GameObject* bar;
        const char* fill;
        float full;
    };
    // The third value is the expected starting fill, not a maximum: Block starts at 0 while Health
    // and Damage on the same bar start at 1.
    for (Row r : {Row{&health, "Health", 1}, Row{&health, "Damage", 1}, Row{&health, "Block", 0},
                  Row{&stamina, "Stamina", StaminabarComponent::kFullFill}, Row{&time, "Time", 1}}) {
        Transform* child = r.bar->transform().find(r.fill);
        ASSERT_TRUE(child) << r.fill;
        auto* image = child->gameObject().getComponent<Image>();
        ASSERT_TRUE(image) << r.fill;
        EXPECT_EQ(image->type, ImageType::Filled) << r.fill;
        EXPECT_FLOAT_EQ(image->fillAmount(), r.full) << r.fill;
        // A null result at the centre of the fill means no widget claims a touch there, so the
        // finger reaches the level behind the bar.
        EXPECT_EQ(widgets->widgetAt(hw.world(), centreOf(child->gameObject())), nullptr)
            << r.fill << " catches touches meant for the level";
    }
}

}   // namespace
