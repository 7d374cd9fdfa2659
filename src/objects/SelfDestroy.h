// An object that removes itself `destructTime` whole seconds after it starts, or at once when it lands on a
// floor or a door (it enters an object whose name begins "Floor" or "Door").
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class SelfDestroy : public platform::Behaviour {
public:
    platform::RoutineHandle selfDestruct;
    int destructTime = 5;

    static void declareFields(platform::Fields<SelfDestroy>& f);

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine countdown();
};

}   // namespace tollivex
