// A constant turn about the object's own up axis, 40 degrees a second of frame time (a full circle in 9 s),
// after all other per-frame work.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class Lighthouse : public platform::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 40;

    static void declareFields(platform::Fields<Lighthouse>&) {}

    void lateUpdate() override;
};

}   // namespace tollivex
