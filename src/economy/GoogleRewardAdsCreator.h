// Keeps one rewarded advert loaded for the screens that offer one (result screen, offers screen).
//
// Sits with GoogleInterstitialAdsCreator on the object "GoogleAds" (tag "ads"), which is kept across scene
// loads. The wrapper grants nothing itself: a screen that shows the advert attaches its own earned-reward
// handler to the current `rewardedAd`. Every load makes a new handle, dropping the old one with the handlers
// attached to it, so a reward handler never fires for a later advert.
#pragma once

#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class GoogleRewardAdsCreator : public platform::Component {
public:
    platform::AdHandle rewardedAd;
    bool connected = true;       // whether the wrapper regards the device as online
    float connectionRate = 10;   // seconds; spaces reloads after a lost connection

    static void declareFields(platform::Fields<GoogleRewardAdsCreator>& f);
    /// The wrapper on the object named "GoogleAds", as every screen that shows adverts finds it; nullptr when
    /// there is none (a level started on its own), and the screen then offers no advert.
    static GoogleRewardAdsCreator* find(platform::World& world);

    /// The build's rewarded unit identifier.
    std::string getAdUnitId() const;
    /// A new advert handle in `rewardedAd`, loading with a plain request, with this wrapper's handlers.
    void loadRewardedAd();
    /// Shows the current advert when it is loaded; otherwise does nothing.
    void showRewardedAd();

    void HandleUserEarnedReward(const platform::Reward& reward);
    void RewardedAdOnOnAdClosed();

    void start() override;
    void update() override;
};

/// The reconnect rule both wrappers share: returns true when the wrapper should reload in this frame.
/// A lost connection (reachability none) marks the wrapper offline; it comes back online only through a
/// local network, and then no sooner than `connectionRate` allows.
bool advanceConnection(bool& connected, float& connectionRate, float frameTime);

}   // namespace tollivex
