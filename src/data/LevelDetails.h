// One level of the map, inside a ChapterDetails of save file "Levels".
#pragma once

#include <array>

namespace tollivex {

struct LevelDetails {
    int LevelNumber = 0;   // 1-based within its chapter
    int xAxis = 0;
    int yAxis = 0;
    bool isUnlocked = false;
    std::array<int, 3> scoreForEachStar{};   // highest first: [0] three stars, [1] two, [2] one
    int completionScore = 0;                 // best score; 0 means never completed
    int achievedStarCount = 0;               // best stars won, 0 to 3

    LevelDetails() = default;
    LevelDetails(int levelNumber, int x, int y, bool unlocked, std::array<int, 3> thresholds, int score)
        : LevelNumber(levelNumber),
          xAxis(x),
          yAxis(y),
          isUnlocked(unlocked),
          scoreForEachStar(thresholds),
          completionScore(score) {}
    bool operator==(const LevelDetails&) const = default;
};

}   // namespace tollivex
