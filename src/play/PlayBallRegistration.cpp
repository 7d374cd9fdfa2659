/*
 * Enters the ball's movement, controls, camera, bars and effect classes in the one shared
 * component registry, each under a text name.
 */
#include "play/PlayBallRegistration.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "play/CameraController.h"
#include "play/CircleHealthbar.h"
#include "play/Joybutton.h"
#include "play/JumpComponent.h"
#include "play/SpawnEffect.h"
#include "play/StaminabarComponent.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"

namespace tollivex {

void registerPlayBallComponents() {
    auto& r = platform::ComponentRegistry::instance();
    // The text is independent of the class name: renaming a class in code leaves the name it is
    // registered under unchanged, and whatever looks it up by that text depends on it.
    r.add<ballMovement>("ballMovement");
    r.add<Joybutton>("Joybutton");
    r.add<ThirdPersonOrbitCamBasic>("ThirdPersonOrbitCamBasic");
    r.add<JumpComponent>("JumpComponent");
    r.add<CameraController>("CameraController");
    r.add<CircleHealthbar>("CircleHealthbar");
    r.add<TimeCounterComponent>("TimeCounterComponent");
    r.add<StaminabarComponent>("StaminabarComponent");
    r.add<SpawnEffect>("SpawnEffect");
}

}   // namespace tollivex
