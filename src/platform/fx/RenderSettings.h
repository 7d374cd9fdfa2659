// Scene-wide lighting and sky, read by the desktop renderer every frame. Process-wide values, as the game
// expects them (the lightning hazard dims and flashes both intensities together).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/fx/Material.h"

namespace platform {

/// How the world is drawn: Low is the plain look (flat colours, no shadows, fog or clouds), for weak machines;
/// High the finished one. Chosen by the player (options, `--quality`), not by a scene.
enum class RenderQuality { Low, High };

class RenderSettings {
public:
    /// Kept across scene loads: reset() leaves it alone.
    static inline RenderQuality quality = RenderQuality::High;

    /// Multiplier of the ambient light, default 1. Any value is kept (a dimming loop may end slightly below 0);
    /// the renderer clamps what it draws.
    static inline float ambientIntensity = 1;
    /// Multiplier of reflections, default 1; kept as set, like ambientIntensity.
    static inline float reflectionIntensity = 1;
    static inline Color ambientColor{0.21f, 0.23f, 0.26f, 1};
    /// The sky; none draws a plain background in ambientColor.
    static inline std::shared_ptr<Material> skybox;
    /// Distance fog of the finer look, in world units from the eye: none nearer than fogStart, the sky's own
    /// colour from fogEnd on, so the world's end melts into the horizon. fogEnd 0 puts it at 45 % of the
    /// camera's far plane.
    static inline float fogStart = 40;
    static inline float fogEnd = 0;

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
    float fogStart = 40;
    float fogEnd = 0;

    static void declareFields(Fields<RenderSettingsComponent>& f);
    void awake() override;
};

}   // namespace platform
