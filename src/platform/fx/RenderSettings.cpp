/*
 * Fills the process-wide render settings with defaults or with a scene component's values. A reset
 * must come before the component's awake, or it would wipe out what the scene set.
 */
#include "platform/fx/RenderSettings.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

void RenderSettings::reset() {
    // A fresh component supplies the numbers, so a reset and a scene that declares nothing give
    // the same result.
    const RenderSettingsComponent defaults;
    ambientIntensity = defaults.ambientIntensity;
    reflectionIntensity = defaults.reflectionIntensity;
    ambientColor = defaults.ambientColor;
    skybox = nullptr;
    fogStart = defaults.fogStart;
    fogEnd = defaults.fogEnd;
}

void RenderSettingsComponent::declareFields(Fields<RenderSettingsComponent>& f) {
    f.field("ambientIntensity", &RenderSettingsComponent::ambientIntensity)
        .field("reflectionIntensity", &RenderSettingsComponent::reflectionIntensity)
        .field("ambientColor", &RenderSettingsComponent::ambientColor)
        .field("skybox", &RenderSettingsComponent::skybox)
        .field("fogStart", &RenderSettingsComponent::fogStart)
        .field("fogEnd", &RenderSettingsComponent::fogEnd);
}

// Copies all six fields, declared or not, so of two such components the one that wakes last
// decides everything.
void RenderSettingsComponent::awake() {
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::reflectionIntensity = reflectionIntensity;
    RenderSettings::ambientColor = ambientColor;
    RenderSettings::skybox = skybox;
    RenderSettings::fogStart = fogStart;
    RenderSettings::fogEnd = fogEnd;
}

}   // namespace platform
