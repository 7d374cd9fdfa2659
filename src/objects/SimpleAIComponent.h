// The chaser of every chasing enemy: turns towards its target (the ball) and slides towards it at `speed`,
// optionally only within a view distance; in events it speeds up every five seconds.
//
// It only moves. What a touch does to the ball, and slowing or stopping through pickups, are the contact
// rules' and the event controllers': they write `AItarget`, `speed` and `speedRate`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"

namespace tollivex {

class SimpleAIComponent : public platform::Behaviour {
public:
    /// What the enemy chases; empty: it stands still. Found by name ("Player") when the scene leaves it empty.
    platform::Handle<platform::GameObject> AItarget;
    /// Forward input of the last move: 1 or 0.
    float vertical = 0;
    /// Units per second.
    float speed = 3;
    /// Added to speed every five seconds while isEvent is set (the value at start counts).
    float speedRate = 0.5f;
    /// 0: always sees its target; above 0: chases only within this distance; below 0: never moves.
    float viewDistance = 0;
    bool isEvent = false;
    /// The last measured distance (straight line less the height difference).
    float distance = 0;
    platform::RoutineHandle speedCoroutine;
    platform::RoutineHandle targetCoroutine;

    static void declareFields(platform::Fields<SimpleAIComponent>& f);

    void start() override;
    void fixedUpdate() override;
};

}   // namespace tollivex
