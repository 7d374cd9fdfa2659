/*
 * Turns the object away from the target camera's first child on each physics step, after start()
 * has checked that a camera is bound.
 */
#include "play/CameraController.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

void CameraController::declareFields(Fields<CameraController>& f) {
    f.field("targetCamera", &CameraController::targetCamera);
}

void CameraController::start() {
    if (!targetCamera) {
        Log::error(kMissingCameraError);
        setEnabled(false);
        return;
    }
    // Found by its registered name: the moving platforms live in another subsystem that this one does not use.
    for (const auto& c : gameObject().components()) {
        // If several components match, the last one is kept; with none, the handle stays empty.
        if (c->typeName() == "SimpleMovement") movement = c.get();
    }
}

void CameraController::fixedUpdate() {
    const GameObject* camera = targetCamera.get();
    if (!camera || camera->transform().childCount() == 0) return;
    const Vec3 c = camera->transform().child(0).position();
    const Vec3 own = transform().position();
    const Vec3 away{own.x - c.x, 0, own.z - c.z};
    // Directly above or below the camera child the horizontal offset is zero and gives no
    // direction, so the old rotation stays.
    if (away.sqrMagnitude() > 0) transform().setRotation(Quat::lookRotation(away));
}

}   // namespace tollivex
