/*
 * Answers a request for a scene that cannot be loaded with a short-lived notice. sceneMissing
 * clears any earlier copy, instantiates the template and sets its text; from there the copy is on
 * its own, as its start launches the routine that waits, fades and destroys it.
 */
#include "ui/ScreenNotice.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

using namespace platform;

void ScreenNoticeScript::declareFields(Fields<ScreenNoticeScript>& f) {
    f.field("message", &ScreenNoticeScript::message).field("seconds", &ScreenNoticeScript::seconds);
}

void ScreenNoticeScript::start() { startRoutine(fadeAway()); }

Routine ScreenNoticeScript::fadeAway() {
    co_await waitRealtime(seconds);
    constexpr int kSteps = 15;
    const float from = message ? message->color.a : 1.0f;
    for (int i = 1; i <= kSteps; ++i) {
        // Checked on every step because the text may go away between waits. The last step, i = 15,
        // gives a factor of 0.
        if (message) message->color.a = from * (1.0f - static_cast<float>(i) / kSteps);
        co_await waitRealtime(0.25f / kSteps);
    }
    world().destroy(gameObject());
}

void ScreenNotices::sceneMissing(World& world, std::string_view sceneName) {
    const std::string clone = std::string(kTemplate) + "(Clone)";
    // Removing the old copy also ends its half-run wait.
    if (GameObject* shown = world.find(clone)) world.destroy(*shown);
    GameObject* notice = world.findTemplate(kTemplate);
    if (!notice) {
        Log::warning("no \"" + std::string(kTemplate) + "\" template to say that \"" + std::string(sceneName) +
                     "\" is not there yet");
        return;
    }
    GameObject& shown = world.instantiate(*notice);
    if (auto* script = shown.getComponent<ScreenNoticeScript>(); script && script->message) {
        script->message->text = std::string(kText);
    }
}

}   // namespace tollivex
