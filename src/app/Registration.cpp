#include "app/Registration.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerPhysicsComponents();
}

} // namespace tollivex
