// One chapter of the map, an entry of save file "Levels".
#pragma once

#include <string>
#include <vector>

#include "data/LevelDetails.h"

namespace tollivex {

struct ChapterDetails {
    int ChapterNumber = 0;   // 1 to 3 for the play chapters (Time Attack repeats them), 0 for "Events"
    std::string ChapterName;
    int xAxis = 0;
    int yAxis = 0;
    bool isUnlocked = false;            // created false and never changed; playability follows from the first level
    std::vector<LevelDetails> levels;   // level N at index N-1
    int totalStarCount = 0;
    int collectedStarCount = 0;

    ChapterDetails() = default;
    ChapterDetails(int number, std::string name, int x, int y, bool unlocked, std::vector<LevelDetails> levels_,
                   int totalStars, int collectedStars)
        : ChapterNumber(number),
          ChapterName(std::move(name)),
          xAxis(x),
          yAxis(y),
          isUnlocked(unlocked),
          levels(std::move(levels_)),
          totalStarCount(totalStars),
          collectedStarCount(collectedStars) {}
    bool operator==(const ChapterDetails&) const = default;
};

}   // namespace tollivex
