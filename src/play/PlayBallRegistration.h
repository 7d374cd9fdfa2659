// Registers the ball's play components (movement, camera, bars, appear effect) with the component registry.
#pragma once

namespace tollivex {

/// Idempotent: registering again does nothing.
void registerPlayBallComponents();

}   // namespace tollivex
