/*
 * Turns stick input into yaw and pitch, finds the longest camera offset with a clear view of the
 * player, and eases the camera toward it. awake seeds the smoothed and target values that
 * lateUpdate works from, so it has to run first. Each lateUpdate places the camera afresh if the
 * player changed, then updates angles, tests the view with sphere sweeps and writes the position.
 */
#include "play/ThirdPersonOrbitCamBasic.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/fx/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/widgets/Joystick.h"
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

void ThirdPersonOrbitCamBasic::declareFields(Fields<ThirdPersonOrbitCamBasic>& f) {
    using T = ThirdPersonOrbitCamBasic;
    f.field("player", &T::player).field("pivotOffset", &T::pivotOffset).field("camOffset", &T::camOffset);
    f.field("smooth", &T::smooth).field("maxVerticalAngle", &T::maxVerticalAngle);
    f.field("minVerticalAngle", &T::minVerticalAngle).field("joystick", &T::joystick);
    f.field("angleH", &T::angleH).field("angleV", &T::angleV).field("isCustomOffset", &T::isCustomOffset);
    f.field("camSpeed", &T::camSpeed).field("fieldOfView", &T::fieldOfView);
}

// The targets are copied once here, so a later change to camOffset or maxVerticalAngle does not
// reach the limits and distances lateUpdate uses.
void ThirdPersonOrbitCamBasic::awake() {
    cam = &gameObject();
    smoothPivotOffset = pivotOffset;
    smoothCamOffset = camOffset;
    defaultFOV = fieldOfView;
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
    targetFOV = defaultFOV;
    targetMaxVerticalAngle = maxVerticalAngle;
    // An absent key reads 0, which would freeze the camera; the options only ever store 80, 120 or 160.
    const int stored = settings::cameraSpeed.get();
    camSpeed = stored > 0 ? stored : kDefaultCamSpeed;
    if (GameObject* target = player.get()) placeBehind(*target);
}

// Resetting the smoothed offsets makes a new player start at full camera distance instead of
// inheriting a pulled-in one. Yaw is taken from the target, while angleV keeps its value.
void ThirdPersonOrbitCamBasic::placeBehind(GameObject& target) {
    placedFor_ = &target;
    // The picture draws the ball between physics steps; the camera is drawn moved with it.
    if (auto* camera = getComponent<Camera>()) camera->drawnWith = &target;
    transform().setPositionAndRotation(target.transform().position() + pivotOffset + camOffset, Quat::identity());
    smoothPivotOffset = pivotOffset;
    smoothCamOffset = camOffset;
    angleH = target.transform().eulerAngles().y;
}

void ThirdPersonOrbitCamBasic::lateUpdate() {
    GameObject* target = player.get();
    if (!target) return;
    if (target != placedFor_.get()) placeBehind(*target);
    const float dt = Time::deltaTime();

    // 1. Orbit angles.
    const Vec2 stick = joystick ? joystick->direction() : Vec2{};
    angleH += std::clamp(stick.x, -1.0f, 1.0f) * dt * static_cast<float>(camSpeed);
    angleV += std::clamp(stick.y, -1.0f, 1.0f) * dt * static_cast<float>(camSpeed);
    // std::clamp requires its upper bound not to be below the lower one, hence the inner max.
    angleV = std::clamp(angleV, minVerticalAngle, std::max(minVerticalAngle, targetMaxVerticalAngle));

    // 2. Rotations.
    const Quat turn = Quat::euler(0, angleH, 0);
    const Quat aim = Quat::euler(-angleV, angleH, 0);
    transform().setRotation(aim);

    // 3. Field of view.
    fieldOfView = mathf::lerp(fieldOfView, targetFOV, dt);

    // 4-5. Pull in in front of whatever hides the ball.
    const Vec3 playerPos = target->transform().position();
    // The test uses the target pivot, not the smoothed one, so it judges where the camera is
    // heading.
    const Vec3 offset = unblockedOffset(playerPos + turn * targetPivotOffset, aim);
    const bool custom = isCustomOffset && offset.magnitude() < targetCamOffset.magnitude();

    // 6-7. Smooth follow.
    smoothPivotOffset = Vec3::lerp(smoothPivotOffset, custom ? pivotOffset : targetPivotOffset, smooth * dt);
    // Each frame closes smooth * dt of the remaining gap: with smooth 10 and dt 0.02, a fifth of
    // it. Only the offsets are eased; the player's position is followed exactly.
    smoothCamOffset = Vec3::lerp(smoothCamOffset, custom ? Vec3::zero() : offset, smooth * dt);
    transform().setPosition(playerPos + turn * smoothPivotOffset + aim * smoothCamOffset);
}

// Shortens the offset until the view is clear: from (0, 0, -3) it tries lengths 3, 2.8, 2.6 and so
// on. Below one step it gives up and returns zero, which puts the camera on the pivot itself.
Vec3 ThirdPersonOrbitCamBasic::unblockedOffset(Vec3 base, Quat aim) const {
    Vec3 offset = targetCamOffset;
    while (offset.magnitude() >= kPullInStep) {
        if (doubleViewingPosCheck(base + aim * offset)) break;
        offset -= offset.normalized() * kPullInStep;
    }
    return offset.magnitude() < kPullInStep ? Vec3::zero() : offset;
}

bool ThirdPersonOrbitCamBasic::doubleViewingPosCheck(Vec3 spot) const {
    const GameObject* target = player.get();
    if (!target) return true;
    const Vec3 pivot = target->transform().position() + pivotOffset;
    return viewingPosCheck(spot, pivot, false) && viewingPosCheck(pivot, spot, true);
}

// Dereferences player unchecked, so the caller must have tested it, as doubleViewingPosCheck does.
bool ThirdPersonOrbitCamBasic::viewingPosCheck(Vec3 from, Vec3 to, bool cameraMayBlock) const {
    // Without a physics world nothing can stand in the way.
    if (!Physics::system()) return true;
    const Vec3 delta = to - from;
    const float distance = delta.magnitude();
    if (distance <= 0) return true;
    const Transform& playerT = player->transform();
    // All hits are examined because an ignored collider may lie in front of a real obstacle.
    for (const RaycastHit& hit : Physics::sphereCastAll(from, kViewProbeRadius, delta, distance)) {
        const Collider* c = hit.collider.get();
        if (!c || c->isTrigger) continue;
        const Transform& t = c->transform();
        if (&t == &playerT || t.isChildOf(playerT)) continue;
        // Covers colliders that belong to the player's body without being below it in the
        // hierarchy.
        if (const Rigidbody* body = hit.rigidbody.get(); body && &body->transform() == &playerT) continue;
        if (cameraMayBlock && (&t == &transform() || t.isChildOf(transform()))) continue;
        return false;
    }
    return true;
}

}   // namespace tollivex
