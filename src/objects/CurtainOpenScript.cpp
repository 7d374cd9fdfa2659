#include "objects/CurtainOpenScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace tollivex {

namespace {
constexpr float kFirstWait = 0.5f;
constexpr float kAlphaStep = 0.03f;
constexpr float kStepWait = 0.02f;
constexpr float kHold = 2.0f;
constexpr const char* kMainMenuScene = "mainpage";
}   // namespace

void CurtainOpenScript::declareFields(platform::Fields<CurtainOpenScript>& f) {
    f.field("curtain", &CurtainOpenScript::curtain);
}

void CurtainOpenScript::start() {
    if (!curtain) platform::Log::error("CurtainOpenScript on \"" + gameObject().path() + "\" has no curtain image");
    curtainCoroutine = startRoutine(openCurtain());
}

// Only the alpha moves; it may overshoot below 0 and above 1 by part of a step. Without a curtain (or
// when it goes away) the timeline still runs to the main menu, so the game never sticks on its first screen.
platform::Routine CurtainOpenScript::openCurtain() {
    co_await platform::wait(kFirstWait);
    while (curtain && curtain->color.a > 0) {
        curtain->color.a -= kAlphaStep;
        co_await platform::wait(kStepWait);
    }
    co_await platform::wait(kHold);
    while (curtain && curtain->color.a < 1) {
        curtain->color.a += kAlphaStep;
        co_await platform::wait(kStepWait);
    }
    world().loadScene(kMainMenuScene);
}

}   // namespace tollivex
