// The Monster Hunt controller ("level 0-3"), on the game controller object: rains coins on the arena,
// places hourglasses, sends monsters of growing strength after the ball, keeps the list of monsters that
// hourglasses freeze and stomps kill, and freezes them. Scoring, damage and the kill itself are the ball's
// contact rules; they read a monster's kind from the first letter of its name ("E", "N", "H", "I").
#pragma once

#include <string>

#include "events/EventSpawning.h"
#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace tollivex {

class MonsterHuntScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> bronzeCoin, silverCoin, goldCoin;
    platform::Handle<platform::GameObject> easyEnemy, normalEnemy, hardEnemy;
    platform::Handle<platform::GameObject> invincibleEnemy;   // never listed: freezes and kills pass it by
    platform::Handle<platform::GameObject> playerObject;      // the ball, given by the level controller
    platform::Handle<platform::GameObject> diamond;           // a hidden scene object, shown by the chance
    platform::Handle<platform::GameObject> hourglassObject;
    float enemySpawnRate = 0;        // seconds between monsters (the scene's)
    float coinSpawnRate = 0;         // seconds between coins (the scene's)
    float hourglassSpawnRate = 30;   // the next hourglass's wait; the schedule lengthens it
    platform::RoutineHandle coinCoroutine, hourglassCoroutine, enemyCoroutine, freezeCoroutine;
    float luckReduction = 0;
    eventspawn::EnemyList enemyList;   // the killable monsters, in spawn order
    int maxluck = 995;

    static void declareFields(platform::Fields<MonsterHuntScript>& f);

    void start() override;
    /// The hourglass: every listed monster stops for 10 s; a second one taken meanwhile records speed 0.
    void freezeThem();
    /// The success portal: every listed monster stops for good and nothing more is spawned.
    void freezeThemPermanently();
    /// Takes the first listed monster named exactly `name` off the list (the caller destroys it).
    void killEnemy(const std::string& name);

private:
    platform::Routine spawnCoins();
    platform::Routine spawnEnemies();
};

}   // namespace tollivex
