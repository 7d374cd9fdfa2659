/*
 * Starts a separate fade routine for each widget that is set; text and image share the same code
 * as Graphic handles. A routine waits, raises the alpha to 1 and, if two-way, holds it and lowers
 * it to 0.
 */
#include "ui/OnOffTextScript.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

namespace tollivex {

namespace {
constexpr float kStep = 0.05f;   // alpha per step, and seconds between steps
}

void OnOffTextScript::declareFields(platform::Fields<OnOffTextScript>& f) {
    f.field("lightedText", &OnOffTextScript::lightedText).field("lightedImage", &OnOffTextScript::lightedImage);
    f.field("isTwoWay", &OnOffTextScript::isTwoWay).field("lightDuration", &OnOffTextScript::lightDuration);
    f.field("delayDuration", &OnOffTextScript::delayDuration);
}

void OnOffTextScript::start() {
    if (lightedText) lightTextCoroutine = startRoutine(light(lightedText.get()));
    if (lightedImage) lightImageCoroutine = startRoutine(light(lightedImage.get()));
}

platform::Routine OnOffTextScript::light(platform::Handle<platform::Graphic> widget) {
    co_await platform::wait(delayDuration);
    // Fade in from nothing. Alpha counts in whole steps, so twenty steps end exactly at 1.
    for (int step = 1; step * kStep <= 1 + 1e-4f; ++step) {
        // The widget may be destroyed during a wait, so the handle is tested again before each
        // write.
        if (!widget) co_return;
        // The loop's small margin lets step 20 in even if the product rounds a hair above 1, and
        // min then holds the alpha at 1.
        widget->color.a = std::min(1.0f, step * kStep);
        co_await platform::wait(kStep);
    }
    if (!isTwoWay) co_return;
    co_await platform::wait(lightDuration);
    // Starts at 19 because step 20, alpha 1, is already showing; step 0 ends fully transparent.
    for (int step = 19; step >= 0; --step) {
        if (!widget) co_return;
        widget->color.a = step * kStep;
        co_await platform::wait(kStep);
    }
}

}   // namespace tollivex
