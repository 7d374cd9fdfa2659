// One achievement, an entry of save file "Achievements"; the achievements screen checks goals and pays rewards.
#pragma once

#include <string>

namespace tollivex {

struct Achievement {
    int type = 0;   // 1 balls owned, 2 chapter completed, 3 stars, 4 login streak, 5 ball upgraded, 6 coins
    std::string header;
    std::string title;
    int requiredCount = 0;
    bool isCompleted = false;   // reward already taken
    std::string reward;         // the text shown
    std::string rewardType;     // "coin", "psh", "pbh", "pnh", "caf", "shf", "bhf", "fhf", "rf" or "ball"
    int rewardCount = 0;

    Achievement() = default;
    Achievement(int type_, std::string header_, std::string title_, int required, bool completed, std::string reward_,
                std::string rewardType_, int rewardCount_)
        : type(type_),
          header(std::move(header_)),
          title(std::move(title_)),
          requiredCount(required),
          isCompleted(completed),
          reward(std::move(reward_)),
          rewardType(std::move(rewardType_)),
          rewardCount(rewardCount_) {}
    bool operator==(const Achievement&) const = default;
};

}   // namespace tollivex
