// A spinner: turns about its own x, y and/or z axis at `rotationSpeed` degrees a second, one turn a physics
// step, by setting its rotation (a kinematic body, so the ball meets it as a solid that does not give way).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class SimpleRotation : public platform::Behaviour {
public:
    float rotationSpeed = 0;   // degrees per second
    bool xRotation = false;
    bool yRotation = false;
    bool zRotation = false;

    static void declareFields(platform::Fields<SimpleRotation>& f);

    void fixedUpdate() override;
};

}   // namespace tollivex
