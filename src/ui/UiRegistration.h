// Registration of the shared user-interface components for the content loader.
#pragma once

namespace tollivex {

/// Registers AlertDailogScript and FadingTextScript (and the later menu screens); repeat calls do nothing.
void registerUiComponents();

}   // namespace tollivex
