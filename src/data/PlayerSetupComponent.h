// The first-run setup of the game's first scene ("startup", object "PlayerSetup"): when it starts it makes sure
// the four save files exist, creating each missing one with its default content, and on a fresh installation (no
// "Painfo") clears the settings store and writes the settings defaults. Files that exist are left untouched,
// never upgraded, merged or repaired. Every other screen assumes the four files exist, so this runs first.
#pragma once

#include <vector>

#include "data/BallProperties.h"
#include "data/DefaultContent.h"
#include "platform/core/Component.h"

namespace tollivex {

class PlayerSetupComponent : public platform::Behaviour {
public:
    // Empty at construction; the default ball list is built into it when "UpgBallStats" is missing.
    std::vector<BallProperties> BallList;
    // Star thresholds [chapter list position 0-5][level number - 1][k], k as in LevelDetails::scoreForEachStar.
    ScoreList scoreList = makeScoreList();

    // What the start did; for tests and logs.
    const FirstRunReport& report() const { return report_; }

    void start() override;

private:
    FirstRunReport report_;
};

}   // namespace tollivex
