// The camera the desktop driver draws the 3D scene through: the object's position and rotation (looking
// along its forward, +z), a vertical field of view and clip distances. The level camera moves its object;
// this component only says how the picture is taken.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

/// What fills the picture before the scene is drawn: the render settings' sky, or a plain colour.
enum class CameraClear { Skybox, SolidColor };

template <>
struct EnumNames<CameraClear> {
    static constexpr std::pair<CameraClear, const char*> kNames[] = {{CameraClear::Skybox, "Skybox"},
                                                                     {CameraClear::SolidColor, "SolidColor"}};
};

class Camera : public Component {
public:
    float fieldOfView = 60;       // vertical, degrees; clamped to 1..179 when drawn
    float nearClipPlane = 0.3f;   // world units, > 0
    float farClipPlane = 1000;    // world units, > near
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Of several active cameras the one with the highest depth is drawn (ties: the first in hierarchy order).
    float depth = 0;
    /// The object this camera follows, set by the code that moves it (not by scenes): the picture shows the
    /// camera moved with that object's drawn pose, which is smoothed between physics steps.
    Handle<GameObject> drawnWith;

    static void declareFields(Fields<Camera>& f);

    /// The camera the picture is taken with: the active, enabled camera of the current world tagged
    /// "MainCamera" (highest depth first), else any active, enabled one; nullptr when there is none.
    static Camera* main();
    /// The same for a given world.
    static Camera* mainOf(const World& world);
};

/// Registers Camera with the content loader.
void registerCameraComponents();

}   // namespace platform
