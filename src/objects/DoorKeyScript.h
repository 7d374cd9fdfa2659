// The swinging door opener of the Dungeon levels: a key named "key N" turns doorN a quarter turn open.
//
// Sits on the level's "GameController" object; the chapter contact rules call openDoor with the key's name.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class DoorKeyScript : public platform::Behaviour {
public:
    // A slot without a door may stay empty; its key then opens nothing.
    platform::Handle<platform::GameObject> door1, door2, door3, door4, door5;
    platform::RoutineHandle doorCoroutine;   // the latest door sequence

    static void declareFields(platform::Fields<DoorKeyScript>& f);

    /// "key 1" to "key 5": turns the matching door by +90 degrees about its own vertical axis, one degree
    /// per step of 0.01 s game time. Each call runs its own sequence, so a key taken twice turns twice. Any
    /// other name does nothing.
    void openDoor(const std::string& keyname);

private:
    platform::Routine swing(platform::Handle<platform::GameObject> door);
};

}   // namespace tollivex
