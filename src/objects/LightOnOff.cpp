#include "objects/LightOnOff.h"

#include "platform/audio/AudioSource.h"
#include "platform/fx/RenderSettings.h"

namespace tollivex {

using namespace platform;

namespace {
void setLight(float intensity) {
    RenderSettings::ambientIntensity = intensity;
    RenderSettings::reflectionIntensity = intensity;
}
}   // namespace

void LightOnOff::start() {
    setLight(kNormal);
    lightCoroutine = startRoutine(lightning());
}

Routine LightOnOff::lightning() {
    while (true) {
        co_await wait(kHold);
        // Dimming may end a little below 0 (steps of 0.005); the renderer clamps what it draws.
        while (RenderSettings::ambientIntensity > 0) {
            co_await wait(0.01f);
            setLight(RenderSettings::ambientIntensity - kDimStep);
        }
        co_await wait(kHold);
        // The flash: bright, back, a second weaker flicker, back; the thunder (an audio source on the same
        // object, if it has one) comes with it.
        setLight(1.0f);
        if (auto* thunder = getComponent<AudioSource>()) thunder->play();
        co_await wait(0.1f);
        setLight(kNormal);
        co_await wait(0.1f);
        setLight(0.8f);
        co_await wait(0.1f);
        setLight(kNormal);
    }
}

}   // namespace tollivex
