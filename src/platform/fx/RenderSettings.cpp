/*
 * Moves scene lighting values into the process-wide settings: reset restores the defaults, and a
 * scene's component then overwrites them when it awakes.
 */
#include "platform/fx/RenderSettings.h"

namespace platform {

void RenderSettings::reset() {
    // The defaults are read from a fresh component, so its member initialisers decide what a reset
    // restores.
    const RenderSettingsComponent defaults;
    ambientIntensity = defaults.ambientIntensity;
    reflectionIntensity = defaults.reflectionIntensity;
    ambientColor = defaults.ambientColor;
    skybox = nullptr;
}

void RenderSettingsComponent::declareFields(Fields<RenderSettingsComponent>& f) {
    f.field("ambientIntensity", &RenderSettingsComponent::ambientIntensity)
        .field("reflectionIntensity", &RenderSettingsComponent::reflectionIntensity)
        .field("ambientColor", &RenderSettingsComponent::ambientColor)
        .field("skybox", &RenderSettingsComponent::skybox);
}

// Copies once; later changes to the component's fields do not reach the settings.
void RenderSettingsComponent::awake() {
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::reflectionIntensity = reflectionIntensity;
    RenderSettings::ambientColor = ambientColor;
    RenderSettings::skybox = skybox;
}

} // namespace platform
