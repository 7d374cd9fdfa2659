#include "play/Joybutton.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void Joybutton::declareFields(platform::Fields<Joybutton>& f) { f.field("Pressed", &Joybutton::Pressed); }

void Joybutton::onPointerDown(const platform::PointerEvent&) { Pressed = true; }

void Joybutton::onPointerUp(const platform::PointerEvent&) { Pressed = false; }

// Pointer reports reach active, enabled handlers only, so the release of a finger that held the button while
// it was hidden (the in-level bar during a dialog) would be lost and the ball would rush or jump for ever.
void Joybutton::onDisable() { Pressed = false; }

}   // namespace tollivex
