// How the moving platforms carry what rests on them: a body that starts touching a platform is put under an
// empty carrier object made for it under the platform, so that it moves as the platform moves; when the touch
// ends it is put back at the top of the scene, where it is, and its carrier goes.
//
// The carrier undoes the platform's scale, so a rider keeps its own size and shape under a flat, stretched
// platform. A rider that went on to another platform in the same step is left with that one.
#pragma once

#include "platform/core/GameObject.h"

namespace tollivex::riders {

inline constexpr const char* kCarrierName = "Carrier";

/// Puts `rider` on `platform` (under a new carrier). Something already on this platform stays as it is.
void carry(platform::GameObject& platform, platform::GameObject& rider);
/// Takes `rider` off `platform`; nothing happens when it is not riding this platform.
void dropOff(platform::GameObject& platform, platform::GameObject& rider);

}   // namespace tollivex::riders
