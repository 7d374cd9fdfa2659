// The daily check, on the main menu: on its first start of a calendar day it opens today's login reward,
// refills the daily limits of the adverts and of the bonus level, and restarts the streak after a missed day;
// its button then shows whether today's reward is still to be collected.
//
// Days are real calendar days: the check keeps the full date of its last run ("Last_Reward_Date") beside the
// day of the year that it writes to "Last_Reward_Day" as it always has, so a return a year later, or the step
// from 31 December to 1 January, is told apart from the same day. A store that holds only the day of the year
// (first-run setup, older builds) is read as the latest such day up to today.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class DailyRewardComponent : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> RewardSprite, NoRewardSprite;
    platform::Handle<platform::Button> RewardBtn;

    static void declareFields(platform::Fields<DailyRewardComponent>& f);

    /// The daily check for today's date (platform::Clock).
    void CheckRewardTime();
    /// RewardBtn's picture: RewardSprite while "canHaveReward" is 1, else NoRewardSprite.
    void setRewardImg();

    /// Days from the last check to `today` (0 the same day, 1 the next), or nothing when no check is stored.
    static std::optional<long long> daysSinceLastCheck(platform::Date today);

    void start() override;
};

}   // namespace tollivex
