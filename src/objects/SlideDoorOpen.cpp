/*
 * Finds the door for a key name and starts a routine that shifts it in small steps. openDoor
 * settles the door and direction once, and each routine carries its own copy of both, so several
 * doors can slide at the same time.
 */
#include "objects/SlideDoorOpen.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/DoorKeys.h"
#include "platform/core/Transform.h"

namespace tollivex {

namespace {
constexpr int kSteps = 90;
constexpr float kStepLength = 0.03f;
constexpr float kStepWait = 0.01f;
}   // namespace

void SlideDoorOpen::declareFields(platform::Fields<SlideDoorOpen>& f) {
    f.field("door1", &SlideDoorOpen::door1)
        .field("door2", &SlideDoorOpen::door2)
        .field("door3", &SlideDoorOpen::door3)
        .field("door4", &SlideDoorOpen::door4)
        .field("door5", &SlideDoorOpen::door5)
        .field("type", &SlideDoorOpen::type);
}

void SlideDoorOpen::openDoor(const std::string& keyname) {
    platform::Handle<platform::GameObject> door = doorForKey(*this, keyname);
    if (!door) return;
    const platform::Vec3 step = type ? platform::Vec3{kStepLength, 0, 0} : platform::Vec3{0, 0, -kStepLength};
    // slide takes both arguments by value because it runs on after this call returns; references
    // to these locals would dangle.
    doorCoroutine = startRoutine(slide(door, step));
}

// The step is in the parent's axes (the local position), so a door in a rotated wall slides along its wall.
platform::Routine SlideDoorOpen::slide(platform::Handle<platform::GameObject> door, platform::Vec3 step) {
    for (int i = 0; i < kSteps; ++i) {
        // The door may be destroyed during a wait, so the handle is tested again before each step.
        if (!door) co_return;
        platform::Transform& t = door->transform();
        t.setLocalPosition(t.localPosition() + step);
        co_await platform::wait(kStepWait);
    }
}

}   // namespace tollivex
