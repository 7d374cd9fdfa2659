/*
 * Turns the object by a fixed rate each physics step, giving the same angle to each axis whose
 * flag is set.
 */
#include "objects/SimpleRotation.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"

namespace tollivex {

using namespace platform;

void SimpleRotation::declareFields(Fields<SimpleRotation>& f) {
    f.field("rotationSpeed", &SimpleRotation::rotationSpeed)
        .field("xRotation", &SimpleRotation::xRotation)
        .field("yRotation", &SimpleRotation::yRotation)
        .field("zRotation", &SimpleRotation::zRotation);
}

void SimpleRotation::fixedUpdate() {
    const float step = rotationSpeed * Time::deltaTime();
    // At 90 degrees a second and a step of 0.02 s, each chosen axis gets 1.8 degrees.
    transform().rotate(Vec3{xRotation ? step : 0, yRotation ? step : 0, zRotation ? step : 0}, Space::Self);
}

}   // namespace tollivex
