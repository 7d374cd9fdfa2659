#include "app/Registration.h"

#include "platform/core/Reflection.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

} // namespace tollivex
