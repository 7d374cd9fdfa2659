// The advert wrappers: one advert always loaded, a fresh handle after each showing, and reloads after a lost
// connection that come back only through a local network and no sooner than ten seconds apart.
#include <gtest/gtest.h>

#include "economy/GoogleInterstitialAdsCreator.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/ads/Ads.h"
#include "platform/ads/Reachability.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Network::setReachability(Reachability::LocalNetwork);
        for (const char* scene : {"mainpage", "level 1-1"}) {
            hw.world().registerScene(scene, [](World& w) {
                GameObject& ads = w.createUnborn("GoogleAds");
                ads.tag = "ads";
                ads.addComponent<GoogleRewardAdsCreator>();
                ads.addComponent<GoogleInterstitialAdsCreator>();
            });
        }
    }
    void TearDown() override { Network::useDeviceReachability(); }

    ScriptedAdProvider& provider() { return *AdService::of(hw.world()).scripted(); }
    GoogleRewardAdsCreator& reward() { return *hw.find("GoogleAds")->getComponent<GoogleRewardAdsCreator>(); }
    GoogleInterstitialAdsCreator& interstitial() {
        return *hw.find("GoogleAds")->getComponent<GoogleInterstitialAdsCreator>();
    }

    testsupport::HeadlessWorld hw;
};

}   // namespace

TEST_F(AdsWorld, BothLoadAtStartAndTheObjectIsKept) {
    hw.load("mainpage");
    hw.frames(3);
    EXPECT_TRUE(reward().rewardedAd.isLoaded());
    EXPECT_TRUE(interstitial().interstitial.isLoaded());
    EXPECT_EQ(provider().loadCount(), 2);
    hw.world().loadScene("level 1-1");
    hw.frames(3);
    EXPECT_EQ(hw.world().findGameObjectsWithTag("ads").size(), 2u) << "the kept one and the level's own copy";
    hw.world().loadScene("mainpage");
    hw.frames(3);
    EXPECT_EQ(hw.world().findGameObjectsWithTag("ads").size(), 2u) << "the level's copy went with its scene";
}

TEST_F(AdsWorld, ShowingWhenNothingIsLoadedDoesNothing) {
    provider().setFill(false);
    hw.load("mainpage");
    hw.frames(3);
    reward().showRewardedAd();
    interstitial().showInterstitialAd();
    hw.frames(1);
    EXPECT_FALSE(provider().isShowing());
    EXPECT_EQ(provider().showCount(), 0);
}

TEST_F(AdsWorld, ClosingReplacesTheHandleAndOldHandlersHearNoMore) {
    hw.load("mainpage");
    hw.frames(3);
    AdHandle first = reward().rewardedAd;
    int paid = 0;
    first.onUserEarnedReward().add([&](const Reward&) { ++paid; });
    reward().showRewardedAd();
    hw.frames(1);
    ASSERT_TRUE(provider().finish());
    hw.frames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(reward().rewardedAd == first) << "a fresh advert after the close";
    EXPECT_TRUE(reward().rewardedAd.isLoaded());
    reward().showRewardedAd();
    hw.frames(1);
    provider().finish();
    hw.frames(3);
    EXPECT_EQ(paid, 1) << "the handler of the first advert never hears of the second";
}

TEST_F(AdsWorld, ReconnectRule) {
    // Each row: reachability for a stretch of seconds; the reloads expected by its end (beyond the loads at
    // start). The spacing of ten seconds counts from the last reconnect reload.
    struct Row {
        Reachability net;
        double seconds;
        int reloads;
        bool connected;
    };
    const Row rows[] = {
        {Reachability::LocalNetwork, 11, 0, true},   // online from the start: counts down, no reload
        {Reachability::None, 1, 0, false},
        {Reachability::Carrier, 30, 0, false},        // the carrier alone never brings it back
        {Reachability::LocalNetwork, 0.1, 1, true},   // back on a local network: reload at once (the rate ran out)
        {Reachability::None, 1, 1, false},
        {Reachability::LocalNetwork, 5, 1, false},   // within ten seconds of the last reload: waits
        {Reachability::LocalNetwork, 5, 2, true},    // ... then reloads
    };
    hw.load("level 1-1");
    hw.frames(3);
    int base = provider().loadCount();
    for (const Row& r : rows) {
        Network::setReachability(r.net);
        hw.seconds(r.seconds);
        // Both wrappers reload in a level scene.
        EXPECT_EQ(provider().loadCount() - base, 2 * r.reloads) << toString(r.net) << " " << r.seconds;
        EXPECT_EQ(reward().connected, r.connected) << toString(r.net) << " " << r.seconds;
        EXPECT_EQ(interstitial().connected, r.connected);
    }
}

TEST_F(AdsWorld, TheInterstitialReloadsAfterAReconnectOnlyInLevelScenes) {
    hw.load("mainpage");
    hw.seconds(11);
    int base = provider().loadCount();
    Network::setReachability(Reachability::None);
    hw.seconds(0.5);
    Network::setReachability(Reachability::LocalNetwork);
    hw.seconds(0.5);
    EXPECT_EQ(provider().loadCount() - base, 1) << "only the rewarded advert reloads on the main menu";
    EXPECT_TRUE(interstitial().connected);
}
