// The Survival controller ("level 0-2"), on the game controller object: sends ever more enemy balls after
// the ball, ever faster, places hourglasses, counts the enemies and shows the count, and freezes them. The
// per-second income (read from `enemyCount`), the contact damage and the portal are the ball's rules.
#pragma once

#include "events/EventSpawning.h"
#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class SurvivalGameScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> enemyObject;    // the enemy ball, with a SimpleAIComponent
    platform::Handle<platform::GameObject> playerObject;   // the ball, given by the level controller
    float spawnRate = 4;                                   // the wait before the next enemy; shrinks to 0.75 s
    platform::Handle<platform::Text> enemtCountTxt;
    platform::RoutineHandle freezeCoroutine, enemyCoroutine, hourglassCoroutine;
    int enemyCount = 1;   // one more than the enemies spawned
    int maxluck = 995;
    int hourglassSpawnRate = 20;                      // whole seconds; the schedule lengthens it
    platform::Handle<platform::GameObject> diamond;   // a hidden scene object, shown by the chance
    platform::Handle<platform::GameObject> hourglassObject;
    eventspawn::EnemyList enemyBalls;   // every spawned enemy, never taken off

    static void declareFields(platform::Fields<SurvivalGameScript>& f);

    void start() override;
    /// The hourglass: every listed enemy stops for 5 s; taken while they are stopped, it restarts them all
    /// at speed 4 when it ends.
    void freezeThem();
    /// The success portal: every listed enemy stops for good and nothing more is spawned.
    void freezeThemPermanently();

private:
    platform::Routine spawnEnemies();
};

}   // namespace tollivex
