/*
 * Pays the daily login reward when the page opens and labels the days of the streak. start() loads
 * the account, reads the streak count and the open-reward flag, draws the labels, and then calls
 * GetReward() if the reward is still open. GetReward() changes the account in memory and hands it
 * to sateData(); the callback then either advances the streak and closes the reward, or restores
 * the account. The two settings are shared with the daily check, which reopens the reward and
 * resets the count after a gap.
 */
#include "economy/RewardComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <array>

#include "data/Money.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "ui/ClickSound.h"

namespace tollivex {

namespace {

// One fixed reward: the account counter it raises, by how much, and the text shown. The text
// repeats the amount by hand, so both must be changed together.
struct DayRow {
    int PlayerAccount::*field;
    int amount;
    const char* message;
};

// Day indices 0 to 8; day 9 draws its amounts.
constexpr std::array<DayRow, 9> kDays{{
    {&PlayerAccount::totalCoinCount, 75, "Congratulations! You got 75 coins."},
    {&PlayerAccount::totalCoinCount, 120, "Congratulations! You got 120 coins."},
    {&PlayerAccount::totalDiamondCount, 1, "Congratulations! You got a Diamond."},
    {&PlayerAccount::smallHealFruitCount, 2, "Congratulations! You got 2 Small Heal Fruits."},
    {&PlayerAccount::totalCoinCount, 250, "Congratulations! You got 250 coins."},
    {&PlayerAccount::coinAttractorFruitCount, 2, "Congratulations! You got 2 Coin Attractor Fruit."},
    {&PlayerAccount::totalDiamondCount, 2, "Congratulations! You got 2 Diamonds."},
    {&PlayerAccount::totalCoinCount, 500, "Congratulations! You got 500 coins."},
    {&PlayerAccount::freshHealFruitCount, 3, "Congratulations! You got 3 Fresh Heal Fruit."},
}};

constexpr const char* kCollected = "You Have Already Collect Today's Reward. Come Back Tomorrow.";
constexpr const char* kNotSaved = "Your reward could not be saved. Come back to this page to collect it.";

void setText(const platform::Handle<platform::Text>& widget, const std::string& text) {
    if (platform::Text* t = widget.get()) t->text = text;
}

}   // namespace

void RewardComponent::declareFields(platform::Fields<RewardComponent>& f) {
    f.field("dayReward", &RewardComponent::dayReward).field("takenRewardTxt", &RewardComponent::takenRewardTxt);
    f.field("menuBtn", &RewardComponent::menuBtn);
}

void RewardComponent::start() {
    // 1. The account.
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) {
        pa = std::move(*account);
        accountLoaded_ = true;
    } else {
        platform::Log::error("daily reward: no account in \"Painfo\"; no reward can be kept");
    }
    // 2. Today's day of the table.
    const int num = std::clamp(settings::Constant_Login_Day_Count.get(), 0, kLastDay);
    // The count just read is held within 0 to 9, so a stored 12 pays as day 9. Both values are
    // taken before GetReward(), whose callback changes the settings behind them.
    const bool collected = settings::canHaveReward.get() != 1;
    // 3-4. The days, and today's reward at once.
    showDays(num, collected);
    if (collected) setText(takenRewardTxt, kCollected);
    else GetReward(num);
    // 5. The way back.
    platform::Handle<RewardComponent> self(this);
    if (platform::Button* b = menuBtn.get())
        b->onClick.addListener(*this, [self] {
            if (self) self->gotoMenu();
        });
}

// With a count of 2 and the reward open, days 0 and 1 read "Taken", 2 "Ready", 3 "Tomorrow" and
// the rest "Later". Once collected, the count is 3, so days 0 to 2 read "Taken" and 3 "Tomorrow".
void RewardComponent::showDays(int ready, bool collected) {
    struct State {
        const char* text;
        platform::Color color;   // the day's word stands out while it is today's
    };
    const State taken{"Taken", {0.55f, 0.9f, 0.5f, 1}}, readyNow{"Ready", {1, 0.85f, 0.3f, 1}},
        tomorrow{"Tomorrow", platform::Color::white()}, later{"Later", {0.6f, 0.66f, 0.78f, 1}};
    // Runs over the labels the scene supplies, so a shorter list is not read past its end.
    for (int i = 0; i < static_cast<int>(dayReward.size()); ++i) {
        // Collected today: the streak has moved on, and `ready` is tomorrow's day.
        const State& state = i < ready                      ? taken
                             : i == ready                   ? (collected ? tomorrow : readyNow)
                             : i == ready + 1 && !collected ? tomorrow
                                                            : later;
        if (platform::Text* t = dayReward[i].get()) {
            t->text = state.text;
            t->color = state.color;
        }
    }
}

void RewardComponent::GetReward(int num) {
    // Stops before `pa` is touched, because a default account must not be saved over the stored
    // one. The settings stay as they are, so the reward remains open.
    if (!accountLoaded_) {
        setText(takenRewardTxt, kNotSaved);
        return;
    }
    // 1. The reward.
    const PlayerAccount before = pa;
    std::string message;
    if (num >= 0 && num < static_cast<int>(kDays.size())) {
        const DayRow& row = kDays[num];
        // The row's member pointer selects the counter: index 3 adds 2 to smallHealFruitCount,
        // index 4 adds 250 to totalCoinCount.
        pa.*row.field = addMoney(pa.*row.field, row.amount);
        message = row.message;
    } else {
        const int coins = platform::Random::range(250, 1000);
        const int diamonds = platform::Random::range(1, 3);
        pa.totalCoinCount = addMoney(pa.totalCoinCount, coins);
        pa.totalDiamondCount = addMoney(pa.totalDiamondCount, diamonds);
        message = "Congratulations! You got " + std::to_string(coins) + " coins and " + std::to_string(diamonds) + " " +
                  (diamonds == 1 ? "Diamond" : "Diamonds");
    }
    // 3 before 2: the streak moves on and today's reward closes only once the reward is stored.
    sateData([this, before, message](bool saved) {
        if (!saved) {
            // Undoes the change in memory; flag and count are untouched, so the next arrival that
            // day tries the same day again.
            pa = before;
            setText(takenRewardTxt, kNotSaved);
            return;
        }
        setText(takenRewardTxt, message);
        // Raises the stored count, not the clamped `num`, so it goes on past 9 to 10 and beyond;
        // start() brings it back into range when reading.
        settings::Constant_Login_Day_Count.set(settings::Constant_Login_Day_Count.get() + 1);
        settings::canHaveReward.set(0);
    });
}

// Saves `pa` without looking at accountLoaded_, so the caller must have checked it, as GetReward()
// does.
void RewardComponent::sateData(std::function<void(bool saved)> then) {
    StorageHandler::Save(SaveChange().add(pa), *this, [then = std::move(then)](bool saved) {
        if (!saved) platform::Log::error("daily reward: the account could not be saved");
        then(saved);
    });
}

void RewardComponent::gotoMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

}   // namespace tollivex
