#include "ui/FadingTextScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"

namespace tollivex {

namespace {
constexpr float kAlphaStep = 0.02f;
constexpr float kStepWait = 0.01f;   // shorter than a frame: one step per frame at phone frame rates

platform::Color withAlpha(platform::Color c, float alpha) {
    c.a = alpha;
    return c;
}
}   // namespace

void FadingTextScript::declareFields(platform::Fields<FadingTextScript>& f) {
    f.field("fadedText", &FadingTextScript::fadedText);
}

void FadingTextScript::start() {
    if (fadedText) fadedText->color = withAlpha(fadedText->color, 0);
}

void FadingTextScript::showFadingText(const std::string& textStr, float timeout, platform::Color textColor) {
    stopRoutine(fadeCoroutine);
    if (!fadedText) {
        platform::Log::error("FadingTextScript on \"" + gameObject().path() + "\" has no text widget for \"" + textStr +
                             "\"");
        return;
    }
    fadedText->color = withAlpha(textColor, 0);
    fadeCoroutine = startRoutine(fade(textStr, timeout, textColor));
}

platform::Routine FadingTextScript::fade(std::string textStr, float timeout, platform::Color textColor) {
    fadedText->text = textStr;
    float a = 0;
    // Fade in. The alpha is tested after each wait, so the last colour shown is one step short of 1.
    do {
        if (!fadedText) co_return;
        fadedText->color = withAlpha(textColor, a);
        a += kAlphaStep;
        co_await platform::wait(kStepWait);
    } while (a < 1);

    co_await platform::wait(timeout);

    while (a > 0) {
        if (!fadedText) co_return;
        fadedText->color = withAlpha(textColor, a);
        a -= kAlphaStep;
        co_await platform::wait(kStepWait);
    }
    // The steps stop just above zero; the notice ends fully transparent.
    if (fadedText) fadedText->color = withAlpha(textColor, 0);
}

}   // namespace tollivex
