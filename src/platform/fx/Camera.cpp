/*
 * Declares the camera settings content can set, and chooses which camera takes the picture by
 * scanning the world's cameras on each call.
 */
#include "platform/fx/Camera.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"

namespace platform {

void Camera::declareFields(Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

Camera* Camera::mainOf(const World& world) {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // Strict comparison keeps the first camera found on equal depth. Tagged and overall
        // winners are tracked separately, so a tagged camera at depth 0 still beats an untagged
        // one at depth 5.
        if (c->gameObject().compareTag("MainCamera") && (!tagged || c->depth > tagged->depth)) tagged = c;
        if (!any || c->depth > any->depth) any = c;
    }
    return tagged ? tagged : any;
}

Camera* Camera::main() {
    World* w = World::current();
    return w ? mainOf(*w) : nullptr;
}

void registerCameraComponents() { ComponentRegistry::instance().add<Camera>("Camera"); }

}   // namespace platform
