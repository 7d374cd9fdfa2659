// The controller of the Don't Let the Time End event ("level 0-5"), on the game controller object: a clock
// of whole seconds that places a key every 30 s further into the corridors, hourglasses at ever more places
// (each restoring a little less time), coins ever more often and perhaps one diamond; and the doors that the
// keys taken swing open. The time bar, the health bar and the portal end the event, through the ball's rules.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace tollivex {

class RunOutTimeScript : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> keys;    // two templates, used in turn
    std::vector<platform::Handle<platform::GameObject>> doors;   // in the order the keys open them
    platform::Handle<platform::GameObject> bronzeCoin, silverCoin, goldCoin, hourGlass, diamond;   // templates
    float hourglassRestorationRate = 25;   // seconds the next hourglass taken puts back (the ball's rules read it)
    platform::RoutineHandle eventRoutine, doorRoutine;
    int luck = 0;   // this second's diamond draw
    int maxluck = 997;
    int timeCounter = 0;              // whole seconds since the start
    int keyCount = 0;                 // keys placed, at most six
    int doorCount = 0;                // doors swung fully open
    int hourglasslocationRange = 2;   // the first n hourglass places are in use
    int hourglasstimeInterval = 10;   // the gap before the hourglass after next
    int coinSpawnRate = 12;           // the period of the coin pairs
    std::array<platform::Vec3, 8> hourglassLocations{{{-1, 0.5f, 0},
                                                      {43, 0.5f, 0},
                                                      {48, 0.5f, -24},
                                                      {36, 1, 40},
                                                      {75, 2, -24},
                                                      {36, 2, 65},
                                                      {115, 2, -24},
                                                      {36, 2, 97}}};

    static void declareFields(platform::Fields<RunOutTimeScript>& f);

    void start() override;
    /// A key taken: the next door swings a quarter turn open. Nothing once every door has been asked for.
    void openDoor();
    /// A place in coin zone `selection` (1 to 8); any other zone gives the origin.
    static platform::Vec3 coinSpawnVectorSelection(int selection);

private:
    static constexpr int kMostKeys = 6;
    int doorsAsked_ = 0;   // keys taken so far: a second key during a door's swing opens the next door

    platform::Routine eventClock();
    platform::Routine swing(platform::Handle<platform::GameObject> door);
    void placeCoin(const platform::Handle<platform::GameObject>& coin);
    void create(const platform::Handle<platform::GameObject>& original, platform::Vec3 at, bool flat);
};

}   // namespace tollivex
