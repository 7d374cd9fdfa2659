// The offers screen ("purchase"): coins or diamonds for a rewarded advert, a limited number of times a day
// (settings "Coin_Reward_Watch_Ads_Count" and "Diamond_Reward_Watch_Ads_Count", refilled by the daily check),
// and the ways on to the upgrades, the main menu and the shop.
//
// The adverts come from the rewarded wrapper on the kept object "GoogleAds". One offer runs at a time: a press
// while an advert is awaited or on screen is ignored, so a double tap never pays two adverts' rewards for one,
// and each offer pays at most once. A reward that cannot be saved is not kept and does not use up a turn.
#pragma once

#include <functional>

#include <string>

#include "data/PlayerAccount.h"
#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class GoogleRewardAdsCreator;

class PurchaseScript : public platform::Component {
public:
    template <class T>
    using H = platform::Handle<T>;
    static constexpr int kCoins = 0, kDiamonds = 1;   // the kinds of offer

    H<platform::Button> coinAdsBtn, diamondAdsBtn;
    H<platform::Text> coinAdsCostTxt, diamondAdsCostTxt;
    H<platform::Button> upgradeBtn, mainmenuBtn, shopBtn;
    H<platform::Text> upgradeBtnCoinTxt, upgradeBtnDiamondTxt;
    PlayerAccount pa;
    H<platform::GameObject> advertising;   // "GoogleAds"
    platform::RoutineHandle rewardAdCoroutine;

    static void declareFields(platform::Fields<PurchaseScript>& f);

    /// Offers an advert of the kind: refused with the "Caution" dialog when none are left today.
    void gotoAds(int type);
    /// Requests an advert every 6 seconds until one is loaded, then shows it.
    platform::Routine startRewardAds(int type);
    void getCoinRewardFromAds(const platform::Reward& args);
    void getDiamondRewardFromAds(const platform::Reward& args);
    void goToSelectedScene(const std::string& sceneName);
    /// Saves the account as "Painfo" and shows its totals; false (logged) when the save failed.
    /// Saves the account and shows its totals; `then` hears the outcome.
    void saveDataAndUpdate(const PlayerAccount& account, std::function<void(bool saved)> then);

    void start() override;

private:
    GoogleRewardAdsCreator* wrapper() const;
    /// Attaches this offer's handlers to the loaded advert and shows it.
    void showOffer(GoogleRewardAdsCreator& ads, int type);
    void grant(int type);
    void showCounter(int type);
    void showTotals(const PlayerAccount& account);

    int pendingKind_ = -1;   // the offer waiting for its advert or on screen; -1 for none
    bool accountLoaded_ = false;
};

}   // namespace tollivex
