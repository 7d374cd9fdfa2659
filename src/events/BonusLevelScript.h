// The daily bonus level's controller ("level 0-x"), on the game controller object: a coin shower over a
// wide field that grows denser the longer the ball lasts, with hourglasses for more time. It never ends the
// level itself: the time bar, the health bar and the portal do, through the ball's rules.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace tollivex {

class BonusLevelScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> bronzeCoin, silverCoin, goldCoin;   // templates
    platform::Handle<platform::GameObject> hourGlass;                          // template
    platform::RoutineHandle coinRoutine, hourglassRoutine;
    int coinRate = 0;    // coin-rain steps done so far
    int spawnRate = 4;   // whole seconds before the next hourglass; lengthened by one after each

    static void declareFields(platform::Fields<BonusLevelScript>& f);

    void start() override;

    /// The coins of one rain step taken when `stepsDone` steps came before it, in the order they are dropped:
    /// one bronze, more bronze after 15 and 30 steps, a silver after 45, a gold after 60, a second gold after
    /// 120, six more gold after 300.
    struct RainStep {
        int bronze = 0, silver = 0, gold = 0;
        int total() const { return bronze + silver + gold; }
    };
    static RainStep rainStep(int stepsDone);

private:
    platform::Routine coinRain();
    platform::Routine hourglassDrops();
    void dropCoins(const platform::Handle<platform::GameObject>& coin, int count);
};

}   // namespace tollivex
