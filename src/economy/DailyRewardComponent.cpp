#include "economy/DailyRewardComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "data/SettingsKeys.h"
#include "platform/widgets/Image.h"

namespace tollivex {

using platform::Clock;
using platform::Date;

void DailyRewardComponent::declareFields(platform::Fields<DailyRewardComponent>& f) {
    f.field("RewardSprite", &DailyRewardComponent::RewardSprite);
    f.field("NoRewardSprite", &DailyRewardComponent::NoRewardSprite);
    f.field("RewardBtn", &DailyRewardComponent::RewardBtn);
}

void DailyRewardComponent::start() {
    CheckRewardTime();
    setRewardImg();
}

std::optional<long long> DailyRewardComponent::daysSinceLastCheck(Date today) {
    const int stored = settings::Last_Reward_Day.get();
    const long long now = Clock::dayNumber(today);
    // The full date, as long as it still names the stored day (an older build may have run the check since).
    if (auto date = Clock::parseDate(settings::Last_Reward_Date.get()); date && Clock::dayOfYear(*date) == stored)
        return now - Clock::dayNumber(*date);
    // The day of the year alone: the latest such day up to today. 0 is the day before 1 January, as the
    // first-run setup writes it on that date.
    if (stored < 0 || stored > 366) return std::nullopt;
    const int year = stored <= Clock::dayOfYear(today) ? today.year : today.year - 1;
    const int daysInYear = Clock::isLeapYear(year) ? 366 : 365;
    const long long last = Clock::dayNumber({year, 1, 1}) + std::min(stored, daysInYear) - 1;
    return now - last;
}

void DailyRewardComponent::CheckRewardTime() {
    // 1-2. Today, and whether today's check has run.
    const Date today = Clock::today();
    const std::optional<long long> gap = daysSinceLastCheck(today);
    if (gap && *gap == 0) return;
    // 3. A missed day (or a clock set back) breaks the streak.
    if (!gap || *gap != 1) settings::Constant_Login_Day_Count.set(0);
    // 4. Today's reward and limits.
    settings::Last_Reward_Day.set(Clock::dayOfYear(today));
    settings::Last_Reward_Date.set(Clock::formatDate(today));
    settings::canHaveReward.set(1);
    settings::Can_Play_Daily_level.set(1);
    settings::Coin_Reward_Watch_Ads_Count.set(10);
    settings::Diamond_Reward_Watch_Ads_Count.set(10);
    settings::DoubleCoin_Reward_Watch_Ads_Count.set(2000);
    settings::Pass_Ads_Counter.set(0);
}

void DailyRewardComponent::setRewardImg() {
    platform::Button* button = RewardBtn.get();
    auto* image = button ? button->getComponent<platform::Image>() : nullptr;
    if (!image) return;
    image->sprite = settings::canHaveReward.get() == 1 ? RewardSprite : NoRewardSprite;
}

}   // namespace tollivex
