// The account, save file "Painfo". Defaults are the values at construction.
#pragma once

#include <string>
#include <vector>

namespace tollivex {

struct PlayerAccount {
    int totalCoinCount = 0;
    int totalDiamondCount = 5;
    std::string activePlayerBall = "Simple White Ball";
    // A copy of the current statistics of the ball named by activePlayerBall. The health 70 differs
    // from the Simple White Ball's 100 until the first refresh; kept on purpose.
    float activeBallSpeed = 5;
    float activeBallJump = 5;
    float activeBallHealth = 70;
    float activeBallRushPower = 7;
    float activeBallRushDuration = 0;
    int portableSmallHourglassCount = 0;                         // item code "psh"
    int portableBigHourglassCount = 0;                           // "pbh"
    int portableNewHourglassCount = 0;                           // "pnh"
    int coinAttractorFruitCount = 0;                             // "caf"
    int smallHealFruitCount = 0;                                 // "shf"
    int bigHealFruitCount = 0;                                   // "bhf"
    int freshHealFruitCount = 0;                                 // "fhf"
    int resurrectionFruitCount = 10;                             // "rf"
    std::vector<std::string> ownBallList{"Simple White Ball"};   // in the order acquired

    bool operator==(const PlayerAccount&) const = default;
};

}   // namespace tollivex
