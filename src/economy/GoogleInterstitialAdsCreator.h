// Keeps one interstitial (full-screen) advert loaded for the result screen and the pause menu.
//
// Sits with GoogleRewardAdsCreator on the kept object "GoogleAds". Callers attach their own closed handler
// to the current `interstitial` and continue their scene change when it closes.
#pragma once

#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class GoogleInterstitialAdsCreator : public platform::Component {
public:
    platform::AdHandle interstitial;
    bool connected = true;
    float connectionRate = 10;

    static void declareFields(platform::Fields<GoogleInterstitialAdsCreator>& f);
    /// The wrapper on the object named "GoogleAds", as every screen that shows adverts finds it; nullptr when
    /// there is none (a level started on its own), and the screen then offers no advert.
    static GoogleInterstitialAdsCreator* find(platform::World& world);

    /// The build's interstitial unit identifier.
    std::string getAdUnitId() const;
    void RequestInterstitial();
    /// A new advert handle in `interstitial`, loading with a plain request, with this wrapper's closed handler.
    void loadInterstitialAd();
    /// Shows the current advert when it is loaded; otherwise does nothing.
    void showInterstitialAd();

    void İnterstitialOnOnAdClosed();

    void start() override;
    void update() override;
};

}   // namespace tollivex
