// Registration of the level's own components: the level controller, the in-level controller and click
// blocker, the chapter contact rules and the path-choice pad.
#pragma once

namespace tollivex {

/// Registers the components once; later calls do nothing.
void registerPlayLevelComponents();

}   // namespace tollivex
