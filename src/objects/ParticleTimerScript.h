// A particle effect on a clock: on for `timer` seconds, off for `timer` seconds, starting on; or always on
// with `fullBlower`. A blower that pushes only part of the time is one of these on a blower's air stream.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace platform {
class ParticleSystem;
}

namespace tollivex {

class ParticleTimerScript : public platform::Behaviour {
public:
    /// Seconds of each on and each off period.
    float timer = 0;
    /// Always on: played once and left playing.
    bool fullBlower = false;
    /// The particle system on the same object, taken at start.
    platform::Handle<platform::ParticleSystem> particleSystemm;
    platform::RoutineHandle timerCoroutine;

    static void declareFields(platform::Fields<ParticleTimerScript>& f);

    void start() override;

private:
    platform::Routine onAndOff();
};

}   // namespace tollivex
