// Keys, sticks and fingers reaching the on-screen controls through their bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/ControlsFixture.h"
#include "platform/core/Application.h"
#include "platform/input/Controls.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/WidgetSystem.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace controlstest;

namespace {

// Canvas y runs up and screen y runs down, so the movement stick's centre (300, 300) becomes the
// pixel (300, 780). This holds only while canvas and screen are both 1920 x 1080.
Vec2 screenOf(Vec2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }

// A loaded control pad with one Controls object that lives as long as the test. Held keys are told
// from new presses by comparing frames, so a test must send its frames through the same PadWorld
// and end a press with a frame that lacks the key.
struct PadWorld {
    testsupport::HeadlessWorld game;
    Controls controls;
    PadWorld() {
        game.world().registerScene(kSceneName, buildControlPad);
        game.load(kSceneName);
    }
    /// One frame with this input.
    void frame(ControlFrame input) {
        // The frame is taken by value, so this fills in a copy and callers can leave the size out.
        input.screenSize = {1920, 1080};
        // Input goes in before the game frame runs, so the widgets have it when that frame updates
        // them.
        controls.apply(game.world(), input);
        game.frames(1);
    }
    // Keys are bits that can be joined with |, and 0 means that all of them are up.
    ControlFrame keys(std::uint16_t k) {
        ControlFrame f;
        f.keys = k;
        return f;
    }
    // The name is a path from the root, such as "Canvas/MoveStick". The result is used unchecked,
    // so the object must exist and be a joystick.
    Joystick& stick(const char* name) { return *game.find(name)->getComponent<Joystick>(); }
    PressLog& press(const char* name) { return *game.find(name)->getComponent<PressLog>(); }
};

}   // namespace

TEST(ControlsTest, KeysAndSticksDeflectTheBoundJoysticks) {
    struct Row {
        std::uint16_t keys;
        Vec2 moveStick, lookStick;   // gamepad
        Vec2 move, look;             // what the joysticks read
        const char* what;
    };
    // About 0.7071. Up and left together would give (-1, 1) with length 1.41; scaled to length 1
    // that is (-0.7071, 0.7071).
    const float d = std::sqrt(0.5f);
    const Row rows[] = {
        {kKeyMoveRight, {}, {}, {1, 0}, {0, 0}, "D steers right"},
        {kKeyMoveUp | kKeyMoveLeft, {}, {}, {-d, d}, {0, 0}, "two keys make one deflection no longer than 1"},
        {kKeyMoveUp | kKeyMoveDown, {}, {}, {0, 0}, {0, 0}, "opposite keys cancel"},
        {0, {0.5f, -0.25f}, {}, {0.5f, -0.25f}, {0, 0}, "the left stick steers in proportion"},
        {kKeyMoveRight, {1, 0}, {}, {1, 0}, {0, 0}, "key and stick together stay within 1"},
        {kKeyLookLeft, {}, {}, {0, 0}, {-1, 0}, "J turns the camera"},
        {0, {}, {0, 0.75f}, {0, 0}, {0, 0.75f}, "the right stick turns the camera"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new pad for each row, so no deflection or finger carries over from the row before.
        PadWorld w;
        ControlFrame f = w.keys(r.keys);
        f.moveAxes = r.moveStick;
        f.lookAxes = r.lookStick;
        w.frame(f);
        EXPECT_NEAR(w.stick("Canvas/MoveStick").horizontal(), r.move.x, 1e-4f);
        EXPECT_NEAR(w.stick("Canvas/MoveStick").vertical(), r.move.y, 1e-4f);
        EXPECT_NEAR(w.stick("Canvas/LookStick").horizontal(), r.look.x, 1e-4f);
        EXPECT_NEAR(w.stick("Canvas/LookStick").vertical(), r.look.y, 1e-4f);
        // The new frame has no keys and leaves the axes at their defaults, which lets go of key
        // and stick together.
        w.frame(w.keys(0));
        EXPECT_EQ(w.stick("Canvas/MoveStick").direction(), Vec2(0, 0)) << "letting go centres the stick";
        EXPECT_EQ(w.stick("Canvas/LookStick").direction(), Vec2(0, 0));
        EXPECT_EQ(WidgetSystem::of(w.game.world()).fingersDown(), 0u) << "no virtual finger stays down";
    }
}

TEST(ControlsTest, JumpAndRushKeysHoldTheirButtonsLikeAThumb) {
    PadWorld w;
    w.frame(w.keys(kKeyJump));
    w.frame(w.keys(kKeyJump | kKeyRush));
    w.frame(w.keys(kKeyJump | kKeyRush));
    EXPECT_EQ(w.press("Canvas/Jump").log, (std::vector<std::string>{"down"})) << "held, pressed once";
    EXPECT_TRUE(w.press("Canvas/Rush").held);
    // Jump is let go while rush stays down. If both keys shared one finger, this release would end
    // the rush press too.
    w.frame(w.keys(kKeyRush));
    EXPECT_EQ(w.press("Canvas/Jump").log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(w.press("Canvas/Rush").held) << "each key has its own finger";
    w.frame(w.keys(0));
    EXPECT_FALSE(w.press("Canvas/Rush").held);
}

TEST(ControlsTest, WhatCoversAWidgetStopsItsKeyAndAThumbKeepsItsStick) {
    PadWorld w;
    // A panel over the jump button, as the pause panel covers the level's buttons.
    GameObject& cover = widget(w.game.world(), *w.game.find("Canvas"), "Cover", kJumpCentre, {400, 400});
    // The cover spans x 1300 to 1700 and y 500 to 900 on the canvas, so the whole 150 x 150 jump
    // button lies under it.
    w.frame(w.keys(kKeyJump));
    EXPECT_TRUE(w.press("Canvas/Jump").log.empty());
    w.game.world().destroy(cover);
    // Lets go of the jump key before the next part, so that only the thumb and D are in play
    // there.
    w.frame(w.keys(0));

    // A thumb drags the movement stick to the left; D does not take it away.
    ControlFrame thumb;
    // Down at the centre, then a move of half the stick's size: x goes from 300 to 150, which is
    // full deflection to the left, or -1. Both reports arrive in one frame and their order
    // matters.
    thumb.pointers = {{PointerReport::Down, 1, screenOf(kMoveCentre)},
                      {PointerReport::Move, 1, screenOf({kMoveCentre.x - kStickSize / 2, kMoveCentre.y})}};
    w.frame(thumb);
    // No pointer is reported here, but no Up has come for finger 1 either, so it still holds the
    // stick. Had D taken over, the stick would read 1.
    w.frame(w.keys(kKeyMoveRight));
    EXPECT_FLOAT_EQ(w.stick("Canvas/MoveStick").horizontal(), -1);
}

TEST(ControlsTest, EscPressesTheBackWidgetElseTellsTheApplication) {
    PadWorld w;
    int clicks = 0, backs = 0;
    {
        auto* pause = w.game.find("Canvas/Pause")->getComponent<Button>();
        pause->onClick.addListener(*pause, [&] { ++clicks; });
    }
    Application::addBackListener([&] { ++backs; });
    w.frame(w.keys(kKeyBack));
    w.frame(w.keys(kKeyBack));   // held: one press
    // The release completes the click, and it makes the next Esc count as a new press.
    w.frame(w.keys(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 0);

    // An inactive button does not count as a back widget, though its binding still exists.
    w.game.find("Canvas/Pause")->setActive(false);
    w.frame(w.keys(kKeyBack));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1) << "no back widget on screen: the application's listeners hear it";
}

// A dialog over the pad, as the game's alert dialog comes: its Yes bound to "confirm", its No to "back".
TEST(ControlsTest, ReturnAndSpaceAnswerADialogAndSpaceThenDoesNotJump) {
    PadWorld w;
    GameObject& canvas = *w.game.find("Canvas");
    int yes = 0, no = 0;
    // Builds one dialog button. The click listener captures the caller's counter through the
    // reference, so it stays valid after this function returns. The return type is spelled out
    // because a lambda would otherwise return the object by value.
    auto answer = [&](const char* name, Vec2 centre, InputRole role, int& count) -> GameObject& {
        GameObject& g = widget(w.game.world(), canvas, name, centre, {200, 100});
        auto& b = g.addComponent<Button>();
        b.onClick.addListener(b, [&count] { ++count; });
        bind(g, role);
        return g;
    };
    GameObject& yesButton = answer("Yes", {800, 500}, InputRole::Confirm, yes);
    GameObject& noButton = answer("No", {1100, 500}, InputRole::Back, no);

    w.frame(w.keys(kKeyConfirm));
    w.frame(w.keys(kKeyConfirm));   // held: one answer
    w.frame(w.keys(0));
    EXPECT_EQ(yes, 1);
    // The pause button is bound to Back as well and is still active, so this checks which of the
    // two bound widgets wins.
    w.frame(w.keys(kKeyBack));
    w.frame(w.keys(0));
    EXPECT_EQ(no, 1) << "Esc presses the dialog's No, not the pause button under it";

    // Space answers too, and the ball does not jump: not while the dialog is up, nor while Space stays held
    // after it has gone; a new press of Space jumps.
    w.frame(w.keys(kKeyJump));
    EXPECT_EQ(yes, 2);
    // The dialog goes while Space is still down, and the next two frames keep it down. The press
    // was spent on the dialog, so it must not turn into a jump once the jump button is free again.
    w.game.world().destroy(yesButton);
    w.game.world().destroy(noButton);
    w.frame(w.keys(kKeyJump));
    w.frame(w.keys(kKeyJump));
    EXPECT_TRUE(w.press("Canvas/Jump").log.empty());
    // Only after this release does Space count as a new press.
    w.frame(w.keys(0));
    w.frame(w.keys(kKeyJump));
    EXPECT_EQ(w.press("Canvas/Jump").log, (std::vector<std::string>{"down"}));

    // With no dialog on screen Return does nothing at all.
    w.frame(w.keys(kKeyConfirm));
    EXPECT_EQ(yes, 2);
}

TEST(ControlsTest, LosingFocusTellsTheGameAndWritesTheSettings) {
    PadWorld w;
    // Controls only reports the loss of focus; writing the settings is left to whoever sets this
    // hook.
    w.controls.onFocusLost = [&] { w.game.game().flushStores(); };
    std::vector<bool> heard;
    Application::addFocusListener([&](bool focused) { heard.push_back(focused); });
    Settings::setInt("MusicOn", 7);

    ControlFrame lost;
    lost.focus = FocusChange::Lost;
    // Goes to apply directly because frame() would also run a game frame, and the file could then
    // have been written by that instead.
    w.controls.apply(w.game.world(), lost);   // before the frame's end would have flushed them anyway
    std::ifstream file(w.game.dataDir() / "settings.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("MusicOn"), std::string::npos) << "flushed the moment focus went";
    EXPECT_FALSE(Application::isFocused());

    ControlFrame gained;
    gained.focus = FocusChange::Gained;
    w.frame(gained);
    w.frame(gained);   // a repeated report is no change
    // Three reports were sent but only two were changes, so the listener hears exactly one loss
    // and one gain.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::isFocused());
}
