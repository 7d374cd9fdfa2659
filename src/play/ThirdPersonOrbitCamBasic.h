// The level camera: orbits the ball under the camera stick at `camSpeed` degrees per second, pulls in when
// something stands between it and the ball, and follows smoothly. Runs in lateUpdate, after the ball moved.
//
// The level controller creates the ball after the camera exists and then sets `player`; the camera places
// itself behind whichever player it is given, the first time it sees it (at creation when the scene names one).
// The camera's field of view lives in `fieldOfView` (degrees), which the renderer draws with.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"

namespace platform {
class Joystick;
}

namespace tollivex {

class ThirdPersonOrbitCamBasic : public platform::Component {
public:
    static constexpr int kDefaultCamSpeed = 80;
    static constexpr float kViewProbeRadius = 0.2f;   // radius of the spheres swept to test the view
    static constexpr float kPullInStep = 0.2f;        // how far the camera moves in per blocked test

    /// The object to follow (the ball).
    platform::Handle<platform::GameObject> player;
    platform::Vec3 pivotOffset{0, 1.7f, 0};
    platform::Vec3 camOffset{0, 0, -3};
    float smooth = 10;
    float maxVerticalAngle = 30;
    float minVerticalAngle = -60;
    /// The camera stick.
    platform::Handle<platform::Joystick> joystick;
    /// Orbit angles in degrees.
    float angleH = 0;
    float angleV = 0;
    /// This camera's own object.
    platform::Handle<platform::GameObject> cam;
    platform::Vec3 smoothPivotOffset;
    platform::Vec3 smoothCamOffset;
    platform::Vec3 targetPivotOffset;
    platform::Vec3 targetCamOffset;
    float defaultFOV = 60;
    float targetFOV = 60;
    float targetMaxVerticalAngle = 30;
    bool isCustomOffset = false;
    /// Turn rate in degrees per second at full deflection ("cameraSpeed": 80, 120 or 160).
    int camSpeed = kDefaultCamSpeed;
    /// The field of view the camera draws with, degrees.
    float fieldOfView = 60;

    static void declareFields(platform::Fields<ThirdPersonOrbitCamBasic>& f);

    void awake() override;
    void lateUpdate() override;

    /// True when a camera at `spot` sees the player's pivot and is seen from it: the swept spheres meet only
    /// the player, trigger zones and (looking back) the camera itself.
    bool doubleViewingPosCheck(platform::Vec3 spot) const;

private:
    void placeBehind(platform::GameObject& target);
    bool viewingPosCheck(platform::Vec3 from, platform::Vec3 to, bool cameraMayBlock) const;
    platform::Vec3 unblockedOffset(platform::Vec3 base, platform::Quat aim) const;

    platform::Handle<platform::GameObject> placedFor_;   // the player the camera last placed itself behind
};

}   // namespace tollivex
