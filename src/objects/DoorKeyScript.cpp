/*
 * Opens a door for a named key. openDoor() resolves the name to one of the five door handles
 * through doorForKey() and starts swing(), which turns that door in small timed steps.
 */
#include "objects/DoorKeyScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/DoorKeys.h"
#include "platform/core/Transform.h"

namespace tollivex {

namespace {
constexpr int kSteps = 90;
constexpr float kDegreesPerStep = 1.0f;
constexpr float kStepWait = 0.01f;
}   // namespace

void DoorKeyScript::declareFields(platform::Fields<DoorKeyScript>& f) {
    f.field("door1", &DoorKeyScript::door1)
        .field("door2", &DoorKeyScript::door2)
        .field("door3", &DoorKeyScript::door3)
        .field("door4", &DoorKeyScript::door4)
        .field("door5", &DoorKeyScript::door5);
}

void DoorKeyScript::openDoor(const std::string& keyname) {
    platform::Handle<platform::GameObject> door = doorForKey(*this, keyname);
    if (!door) return;
    doorCoroutine = startRoutine(swing(door));
}

// The handle is taken by value, so the suspended sequence keeps its own copy after openDoor()
// returns. The 90 waits of 0.01 add up to about 0.9 seconds.
platform::Routine DoorKeyScript::swing(platform::Handle<platform::GameObject> door) {
    for (int i = 0; i < kSteps; ++i) {
        if (!door) co_return;   // the door went with its part of the level
        door->transform().rotate(platform::Vec3{0, kDegreesPerStep, 0}, platform::Space::Self);
        co_await platform::wait(kStepWait);
    }
}

}   // namespace tollivex
