// A control pad scene for the desktop controls and replay tests: a movement and a camera joystick, jump and
// rush press buttons and a pause button, bound by InputBinding, on a 1920 x 1080 canvas; and a ball that
// rolls by the movement stick, wobbles by the game's random source and counts jumps and pauses.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/InputBinding.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/RectTransform.h"

namespace controlstest {

/// Records presses and releases by finger, like the game's jump and rush press buttons.
class PressLog : public platform::Component, public platform::PointerHandler {
public:
    std::vector<std::string> log;
    bool held = false;
    void onPointerDown(const platform::PointerEvent&) override {
        held = true;
        log.push_back("down");
    }
    void onPointerUp(const platform::PointerEvent&) override {
        held = false;
        log.push_back("up");
    }
};

/// Rolls by the movement stick every physics step, with a wobble from the game's random source.
class TestBall : public platform::Component {
public:
    platform::Handle<platform::Joystick> stick;
    platform::Handle<platform::Joystick> look;
    platform::Handle<PressLog> jump;
    int jumps = 0;
    float heading = 0;
    bool wasHeld = false;
    void fixedUpdate() override {
        platform::Vec3 p = transform().position();
        float wobble = platform::Random::range(-0.01f, 0.01f);
        transform().setPosition({p.x + stick->horizontal() * 0.1f + wobble, p.y, p.z + stick->vertical() * 0.1f});
        heading += look->horizontal();
        if (jump->held && !wasHeld) ++jumps;
        wasHeld = jump->held;
    }
};

inline const char* const kSceneName = "control pad";

/// Canvas points (bottom-left origin) of the widgets; on the 1920 x 1080 headless screen a canvas point
/// (x, y) is the screen pixel (x, 1080 - y).
inline constexpr platform::Vec2 kMoveCentre{300, 300}, kLookCentre{1620, 300}, kJumpCentre{1500, 700},
    kRushCentre{1700, 700}, kPauseCentre{1800, 1000};
inline constexpr float kStickSize = 300;

inline platform::GameObject& widget(platform::World& world, platform::GameObject& canvas, const std::string& name,
                                    platform::Vec2 centre, platform::Vec2 size) {
    platform::GameObject& g = world.createObject(name, &canvas.transform());
    auto& rt = g.addComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    g.addComponent<platform::Image>();
    return g;
}

inline void bind(platform::GameObject& g, platform::InputRole role) {
    g.addComponent<platform::InputBinding>().role = role;
}

inline void buildControlPad(platform::World& world) {
    using namespace platform;
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& move = widget(world, canvas, "MoveStick", kMoveCentre, {kStickSize, kStickSize});
    auto& moveStick = move.addComponent<Joystick>();
    bind(move, InputRole::Move);
    GameObject& look = widget(world, canvas, "LookStick", kLookCentre, {kStickSize, kStickSize});
    auto& lookStick = look.addComponent<Joystick>();
    bind(look, InputRole::Look);
    GameObject& jump = widget(world, canvas, "Jump", kJumpCentre, {150, 150});
    auto& jumpLog = jump.addComponent<PressLog>();
    bind(jump, InputRole::Jump);
    GameObject& rush = widget(world, canvas, "Rush", kRushCentre, {150, 150});
    rush.addComponent<PressLog>();
    bind(rush, InputRole::Rush);
    GameObject& pause = widget(world, canvas, "Pause", kPauseCentre, {100, 100});
    pause.addComponent<Button>();
    bind(pause, InputRole::Back);

    GameObject& ball = world.createObject("Ball");
    auto& b = ball.addComponent<TestBall>();
    b.stick = &moveStick;
    b.look = &lookStick;
    b.jump = &jumpLog;
}

}   // namespace controlstest
