// Registers the result screen's and the level map's components with the component registry.
#pragma once

namespace tollivex {
void registerResultsComponents();
}
