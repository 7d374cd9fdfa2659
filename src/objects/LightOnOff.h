// Lightning: the scene's light (ambient and reflection intensity together) holds at 0.5, dims to dark, stays
// dark, flashes, and starts again, for as long as the object lives.
//
// The light is the whole scene's, so one LightOnOff a scene: a second would fight the first. An audio source on
// the same object plays at each flash (the thunder).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class LightOnOff : public platform::Behaviour {
public:
    platform::RoutineHandle lightCoroutine;

    static constexpr float kNormal = 0.5f;
    static constexpr float kDimStep = 0.005f;   // every 0.01 s: about 100 steps from kNormal
    static constexpr float kHold = 2.0f;        // seconds at kNormal, and again in the dark

    static void declareFields(platform::Fields<LightOnOff>&) {}

    void start() override;

private:
    platform::Routine lightning();
};

}   // namespace tollivex
