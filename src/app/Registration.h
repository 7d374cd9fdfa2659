// Registration of every component type the content may name, engine and game alike.
#pragma once

namespace tollivex {

/// Registers every component type once; later calls do nothing.
void registerAllComponents();

}   // namespace tollivex
