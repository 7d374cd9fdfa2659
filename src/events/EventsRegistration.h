// Registers the event modes' components with the component registry.
#pragma once

namespace tollivex {
void registerEventsComponents();
}
