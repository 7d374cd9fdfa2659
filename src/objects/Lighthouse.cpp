/*
 * Scales the turn by frame time, so its speed does not depend on frame rate.
 */
#include "objects/Lighthouse.h"

#include "platform/core/World.h"

namespace tollivex {

void Lighthouse::lateUpdate() {
    transform().rotate(platform::Vec3{0, kDegreesPerSecond * platform::Time::deltaTime(), 0}, platform::Space::Self);
}

}   // namespace tollivex
