// Registers the economy's components with the component registry.
#pragma once

namespace tollivex {
void registerEconomyComponents();
}
