// The Tower Climb event ("level 0-4"): the controller on the game controller object builds an endless tower a
// stage every 12 seconds (nine floor pieces in a turning pattern, a checkpoint floor, a wall section, coins that
// get better with every stage, hourglasses at ever longer gaps, perhaps one diamond) and shows how far the ball
// is above the rising lava; the ball's rules slow the lava with hourglasses and stop it at the portal.
//
// The floors (FloorDescendScript) sink while the ball stands on them and float back up when it leaves; the lava
// (lavaScript) swallows every floor it reaches. The lava's rise itself is a rising SimpleObjectMovement.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class TowerClimbScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> towerFloor, FloorWalls, checkpointFloor;   // templates
    platform::Handle<platform::GameObject> lava;           // rising, kills, swallows floors; destroyed at the portal
    platform::Handle<platform::GameObject> lava1;          // rises with it and is slowed with it, but never stops
    platform::Handle<platform::GameObject> playerObject;   // the ball, given by the level controller
    platform::Handle<platform::GameObject> bronzeCoin, silverCoin, goldCoin, hourglass, diamond;   // templates
    platform::Handle<platform::Text> distanceTxt;   // the ball's height above the lava
    float height = 5;                               // base height of the next stage
    int hourglassFloor = 20;                        // the checkpoint whose stage gets the next hourglass
    int maxluck = 980;                              // diamond threshold
    float distance = 0;                             // last measured height above the lava
    // Where floor pieces stand (x and z only), chosen through the stage's turning pattern.
    std::array<platform::Vec3, 8> placeVectorses{
        {{6, 0, 10}, {-6, 0, 4}, {0, 0, 10}, {-6, 0, 10}, {6, 0, -2}, {0, 0, -2}, {6, 0, 4}, {-6, 0, -2}}};
    platform::RoutineHandle stageRoutine;

    static void declareFields(platform::Fields<TowerClimbScript>& f);

    void start() override;
    void update() override;

    /// An hourglass taken: both lava objects climb 0.1 slower, `lava1` 0.1 below the lava's new speed. No lower
    /// limit: enough hourglasses make the lava sink.
    void slowLava();
    /// The portal reached: the lava goes (and its display keeps its last value); `lava1` goes on rising.
    void stopLava();
    /// The coin of a stage's luck point: bronze up to 11, silver 12 to 24, gold from 25.
    const platform::Handle<platform::GameObject>& checkCoin(int luckpoint) const;

    /// A height in the form the display shows it: the shortest decimal that reads back as the same float.
    static std::string heightText(float value);

private:
    platform::Routine stages();
    platform::GameObject* create(const platform::Handle<platform::GameObject>& original, platform::Vec3 at,
                                 platform::Quat rotation, const std::string& name = {});
};

}   // namespace tollivex
