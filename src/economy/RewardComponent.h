// The daily reward page ("rewardpage"): arriving grants today's reward of the ten-day table at once and shows
// the ten days as "Taken", "Ready", "Tomorrow" or "Later".
//
// Today's reward is granted once: the page reached again on the same day (the main menu lets the player in only
// while "canHaveReward" is 1, but a scene can be loaded otherwise) shows the days and grants nothing. A reward
// whose save fails is not kept and leaves today's reward open, so nothing of the streak is lost.
#pragma once

#include <functional>

#include <string>
#include <vector>

#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class RewardComponent : public platform::Component {
public:
    std::vector<platform::Handle<platform::Text>> dayReward;   // the ten days, in order
    platform::Handle<platform::Text> takenRewardTxt;
    platform::Handle<platform::Button> menuBtn;
    PlayerAccount pa;

    static constexpr int kLastDay = 9;   // every day of a streak from the tenth on pays this day's reward

    static void declareFields(platform::Fields<RewardComponent>& f);

    /// Grants the reward of day index `num` (0 to 9), advances the streak and closes today's reward.
    void GetReward(int num);
    /// Saves pa as "Painfo"; false (logged) when the save failed.
    /// Saves the account; `then` hears the outcome.
    void sateData(std::function<void(bool saved)> then);
    void gotoMenu();

    void start() override;

private:
    void showDays(int ready, bool collected);
    bool accountLoaded_ = false;
};

}   // namespace tollivex
