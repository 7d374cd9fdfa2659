// Registration of the level-object components for the content loader.
#pragma once

namespace tollivex {

/// Registers the door openers and the curtain (and the later enemies and hazards); repeat calls do nothing.
void registerObjectComponents();

}   // namespace tollivex
