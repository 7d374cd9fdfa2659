#include "app/Registration.h"

#include "data/DataComponents.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerDataComponents();
    platform::registerWidgetComponents();
}

} // namespace tollivex
