/*
 * Reparents riders beneath a platform and back to the top of the scene, with the hierarchy itself
 * as the record of who rides what. Both public calls look the rider up through carrierOf, so a
 * repeated carry or a stray dropOff changes nothing.
 */
#include "objects/Riders.h"

#include <cmath>

#include "platform/core/World.h"

namespace tollivex::riders {

using namespace platform;

namespace {
// The carrier under `platform` that holds `rider`, or nullptr.
GameObject* carrierOf(GameObject& platform, GameObject& rider) {
    Transform* parent = rider.transform().parent();
    // The carrier must hang directly under this platform, so a rider since taken by another
    // platform is not pulled off it.
    if (!parent || parent->gameObject().name != kCarrierName || parent->parent() != &platform.transform()) {
        return nullptr;
    }
    return &parent->gameObject();
}

// A scale near zero gives 1 instead of a huge or infinite factor.
float inverse(float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 1.0f; }
}   // namespace

void carry(GameObject& platform, GameObject& rider) {
    if (&rider == &platform || rider.isBeingDestroyed() || carrierOf(platform, rider)) return;
    // A platform cannot carry what it hangs under itself.
    if (platform.transform().isChildOf(rider.transform())) return;
    GameObject& carrier = platform.world().createObject(kCarrierName, &platform.transform());
    Vec3 s = platform.transform().lossyScale();
    // A platform scaled (4, 0.5, 1) gets a carrier scaled (0.25, 2, 1), which multiplies out to 1
    // on each axis.
    carrier.transform().setLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
    rider.transform().setParent(&carrier.transform());
}

void dropOff(GameObject& platform, GameObject& rider) {
    GameObject* carrier = carrierOf(platform, rider);
    if (!carrier) return;
    rider.transform().setParent(nullptr);
    if (carrier->transform().childCount() == 0) platform.world().destroy(*carrier);
}

}   // namespace tollivex::riders
