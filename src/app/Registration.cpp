#include "app/Registration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::registerWidgetComponents();
}

} // namespace tollivex
