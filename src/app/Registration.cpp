#include "app/Registration.h"

#include "platform/core/Reflection.h"
#include "platform/fx/FxSystem.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerFxComponents();
}

} // namespace tollivex
