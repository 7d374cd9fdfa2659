// A platform that shuttles between where it starts and `lastLocation` (type 1), or a body that rises ever
// faster (type 2, the tower's lava); any other type stands still. Moves by setting its position each physics
// step, not by forces, and carries whatever rests on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class SimpleObjectMovement : public platform::Behaviour {
public:
    static constexpr int kShuttle = 1;
    static constexpr int kRising = 2;
    static constexpr float kRiseSpeedUp = 0.01f;       // units per second gained...
    static constexpr float kRiseSpeedUpEvery = 2.0f;   // ...every this many seconds

    /// Seconds of one leg. At or below 0 the shuttle has no speed and stands, pausing at its start as if
    /// each leg took no time: a leg of no time cannot be travelled.
    float moveDuration = 0;
    /// Seconds of the pause at each end.
    float waitAfterMoveDuration = 0;
    /// The far end, world position.
    platform::Vec3 lastLocation;
    int type = kShuttle;
    /// Velocity of the rising mode, units per second; its speed-ups keep only the vertical part.
    platform::Vec3 simpleSpeed;
    platform::Vec3 firstLocation;
    platform::Vec3 unitmovement;
    platform::Vec3 currTargetLocation;
    float currDuration = 0;
    float currWaitDuration = 0;
    platform::RoutineHandle moveCoroutine;

    static void declareFields(platform::Fields<SimpleObjectMovement>& f);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionExit(const platform::Collision& collision) override;

private:
    platform::Routine speedUp();
    void shuttle(float dt);
};

}   // namespace tollivex
