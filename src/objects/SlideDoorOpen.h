// The sliding door opener of the Space levels: a key named "key N" slides doorN 2.7 units aside.
//
// Sits on the level's "GameController" object; the chapter contact rules call openDoor with the key's name.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class SlideDoorOpen : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door1, door2, door3, door4, door5;
    /// The slide direction: set, +x of the door's parent; not set, -z of the door's parent.
    bool type = false;
    platform::RoutineHandle doorCoroutine;   // the latest door sequence

    static void declareFields(platform::Fields<SlideDoorOpen>& f);

    /// "key 1" to "key 5": moves the matching door 90 times by 0.03 units, one step per 0.01 s of game time.
    /// Each call runs its own sequence, so a key taken twice slides twice. Any other name does nothing.
    void openDoor(const std::string& keyname);

private:
    platform::Routine slide(platform::Handle<platform::GameObject> door, platform::Vec3 step);
};

}   // namespace tollivex
