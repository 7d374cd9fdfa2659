/*
 * Keeps a rewarded advert in stock: one is requested at the start, another when the current one
 * closes, and another when the connection returns. Each request replaces `rewardedAd` and attaches
 * this wrapper's own handlers again. The file also holds the reconnect rule that the interstitial
 * wrapper uses, which works on the caller's own flag and countdown, so the two wrappers keep
 * separate state.
 */
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"

namespace tollivex {

using platform::Network;
using platform::Reachability;

namespace {
constexpr float kReconnectSpacing = 10;   // seconds between two reconnect reloads
}

bool advanceConnection(bool& connected, float& connectionRate, float frameTime) {
    Reachability r = Network::reachability();
    bool reload = false;
    if (r == Reachability::None) {
        connected = false;
    } else if (connected) {
        // Leaves before the reload test, so a countdown that runs out while online causes no
        // reload by itself.
        connectionRate -= frameTime;
        return false;
    }
    // Tests the countdown as it will be after this frame. With 0.5 left and a frame of 0.5 the
    // difference is 0, so a local network brings the wrapper back online; the countdown is set to
    // 10 and leaves the function at 9.5. On any other kind of connection the wrapper stays offline
    // while the countdown goes on.
    if (r == Reachability::LocalNetwork && connectionRate - frameTime <= 0) {
        connected = true;
        connectionRate = kReconnectSpacing;
        reload = true;
    }
    // Keeps counting down below zero while online, so the next drop may reload at once.
    connectionRate -= frameTime;
    return reload;
}

void GoogleRewardAdsCreator::declareFields(platform::Fields<GoogleRewardAdsCreator>& f) {
    f.field("connected", &GoogleRewardAdsCreator::connected)
        .field("connectionRate", &GoogleRewardAdsCreator::connectionRate);
}

GoogleRewardAdsCreator* GoogleRewardAdsCreator::find(platform::World& world) {
    platform::GameObject* ads = world.find("GoogleAds");
    return ads ? ads->getComponent<GoogleRewardAdsCreator>() : nullptr;
}

std::string GoogleRewardAdsCreator::getAdUnitId() const { return platform::adUnits().rewarded; }

void GoogleRewardAdsCreator::loadRewardedAd() {
    rewardedAd = platform::AdService::of(world()).createRewarded(getAdUnitId());
    rewardedAd.load(platform::AdRequest{});
    rewardedAd.onUserEarnedReward().add(*this, [this](const platform::Reward& r) { HandleUserEarnedReward(r); });
    rewardedAd.onAdClosed().add(*this, [this] { RewardedAdOnOnAdClosed(); });
}

void GoogleRewardAdsCreator::showRewardedAd() {
    if (rewardedAd.isLoaded()) rewardedAd.show();
}

void GoogleRewardAdsCreator::HandleUserEarnedReward(const platform::Reward&) {}

void GoogleRewardAdsCreator::RewardedAdOnOnAdClosed() { loadRewardedAd(); }

void GoogleRewardAdsCreator::start() {
    // Only the first scene's "ads" object is kept; a later scene's copy lives and loads within its scene.
    if (world().findGameObjectsWithTag("ads").size() == 1) world().dontDestroyOnLoad(gameObject());
    loadRewardedAd();
}

void GoogleRewardAdsCreator::update() {
    if (advanceConnection(connected, connectionRate, platform::Time::deltaTime())) loadRewardedAd();
}

}   // namespace tollivex
