// Registration of the player-data components the content may name.
#pragma once

namespace tollivex {

// Registers PlayerSetupComponent under its class name; later calls do nothing.
void registerDataComponents();

}   // namespace tollivex
