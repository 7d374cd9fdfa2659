#include "app/Registration.h"

#include "platform/core/Reflection.h"
#include "platform/desktop/InputBinding.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerDesktopComponents();
}

} // namespace tollivex
