#include "events/EventsRegistration.h"

#include "events/GameModesScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void registerEventsComponents() { platform::ComponentRegistry::instance().add<GameModesScript>("GameModesScript"); }

} // namespace tollivex
