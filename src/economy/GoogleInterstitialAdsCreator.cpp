/*
 * Loads a full-screen advert when the component starts, and a fresh one after the current advert
 * closes or a lost connection returns. All these paths end in loadInterstitialAd(), which
 * overwrites `interstitial`, so a handler that a screen attached to the earlier handle has to be
 * attached again to the new one. The online flag and the countdown belong to this component, but
 * advanceConnection(), shared with the rewarded wrapper, changes them.
 */
#include "economy/GoogleInterstitialAdsCreator.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "data/LevelName.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/core/World.h"

namespace tollivex {

void GoogleInterstitialAdsCreator::declareFields(platform::Fields<GoogleInterstitialAdsCreator>& f) {
    f.field("connected", &GoogleInterstitialAdsCreator::connected)
        .field("connectionRate", &GoogleInterstitialAdsCreator::connectionRate);
}

GoogleInterstitialAdsCreator* GoogleInterstitialAdsCreator::find(platform::World& world) {
    platform::GameObject* ads = world.find("GoogleAds");
    return ads ? ads->getComponent<GoogleInterstitialAdsCreator>() : nullptr;
}

std::string GoogleInterstitialAdsCreator::getAdUnitId() const { return platform::adUnits().interstitial; }

void GoogleInterstitialAdsCreator::RequestInterstitial() { loadInterstitialAd(); }

void GoogleInterstitialAdsCreator::loadInterstitialAd() {
    interstitial = platform::AdService::of(world()).createInterstitial(getAdUnitId());
    interstitial.load(platform::AdRequest{});
    interstitial.onAdClosed().add(*this, [this] { İnterstitialOnOnAdClosed(); });
}

void GoogleInterstitialAdsCreator::showInterstitialAd() {
    if (interstitial.isLoaded()) interstitial.show();
}

void GoogleInterstitialAdsCreator::İnterstitialOnOnAdClosed() { loadInterstitialAd(); }

void GoogleInterstitialAdsCreator::start() {
    if (world().findGameObjectsWithTag("ads").size() == 1) world().dontDestroyOnLoad(gameObject());
    RequestInterstitial();
}

void GoogleInterstitialAdsCreator::update() {
    // Interstitials are only shown around levels, so a reconnect reloads only in a level (chapter, event, bonus
    // or test level) and on the level map.
    const std::string& scene = world().activeSceneName();
    // advanceConnection() stands first so that the countdown runs in every scene; behind the scene
    // test it would pause elsewhere. A reconnect noticed in another scene is used up there without
    // a load.
    if (advanceConnection(connected, connectionRate, platform::Time::deltaTime()) &&
        (LevelName::parse(scene) || scene == "levels"))
        RequestInterstitial();
}

}   // namespace tollivex
