// The patrol: walks back and forth between where it starts and `lastLocation`, one leg in `moveDuration`
// seconds, pausing `waitAfterMoveDuration` seconds at each end and turning about there.
//
// It is no chaser and looks at nothing; touching it is the contact rules' matter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class BasicAI : public platform::Behaviour {
public:
    /// Seconds of one leg. At or below 0 the patrol has no speed and stands where it is (turning about at
    /// each pause as usual): a leg of no time cannot be walked.
    float moveDuration = 0;
    /// Whole seconds of the pause at each end.
    int waitAfterMoveDuration = 0;
    /// The far end, world position.
    platform::Vec3 lastLocation;
    platform::Vec3 firstLocation;
    /// Displacement per second on the outward leg.
    platform::Vec3 unitmovement;
    platform::Vec3 currTargetLocation;
    float currDuration = 0;
    float currWaitDuration = 0;

    static void declareFields(platform::Fields<BasicAI>& f);

    void start() override;
    void fixedUpdate() override;
};

}   // namespace tollivex
