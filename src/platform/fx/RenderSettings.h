// Scene-wide lighting and sky, read by the desktop renderer every frame. Process-wide values, as the game
// expects them (the lightning hazard dims and flashes both intensities together).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/fx/Material.h"

namespace platform {

class RenderSettings {
public:
    /// Multiplier of the ambient light, default 1. Any value is kept (a dimming loop may end slightly below 0);
    /// the renderer clamps what it draws.
    static inline float ambientIntensity = 1;
    /// Multiplier of reflections, default 1; kept as set, like ambientIntensity.
    static inline float reflectionIntensity = 1;
    static inline Color ambientColor{0.21f, 0.23f, 0.26f, 1};
    /// The sky; none draws a plain background in ambientColor.
    static inline std::shared_ptr<Material> skybox;

    /// Back to the defaults above (a new game, tests).
    static void reset();
};

/// Carried by a scene to set its render settings when it loads (at awake; the values it does not declare are
/// the defaults). Every scene load first resets the settings to the defaults (FxSystem), so what one scene
/// did to its light (the lightning hazard's dimming) never carries into the next.
class RenderSettingsComponent : public Component {
public:
    float ambientIntensity = 1;
    float reflectionIntensity = 1;
    Color ambientColor{0.21f, 0.23f, 0.26f, 1};
    std::shared_ptr<Material> skybox;

    static void declareFields(Fields<RenderSettingsComponent>& f);
    void awake() override;
};

} // namespace platform
