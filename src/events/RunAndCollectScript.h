// The Run and Collect controller ("level 0-1"), on the game controller object: rains coins and fruits on
// the arena, ever faster and ever richer, places hourglasses, gives the diamond chance, and shows how far the
// chasing slime is. Slowing and stopping the slime and scoring the pickups are the ball's contact rules.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class RunAndCollectScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> bronzeCoin, silverCoin, goldCoin;
    platform::Handle<platform::GameObject> apple, pear;
    platform::Handle<platform::GameObject> enemyObject;    // the slime (tagged "eventboss")
    platform::Handle<platform::GameObject> playerObject;   // the ball, given by the level controller
    platform::Handle<platform::GameObject> diamond;        // a hidden scene object, shown by the chance
    platform::Handle<platform::GameObject> hourglassObject;
    float spawnRate = 0;             // seconds between coin steps (the scene's); shrinks to 0.5 s
    float hourglassSpawnRate = 30;   // the next hourglass's wait; the schedule lengthens it
    platform::Handle<platform::Text> distanceTxt;
    float distance = 0;   // ball to slime, last measured
    platform::RoutineHandle coinCoroutine, hourglassCoroutine;
    float luckReduction = 0;
    int maxluck = 995;

    static void declareFields(platform::Fields<RunAndCollectScript>& f);

    void start() override;
    /// The distance display: kept at its last value once the ball is gone.
    void update() override;

private:
    platform::Routine spawnCoins();
};

}   // namespace tollivex
