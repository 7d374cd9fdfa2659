// Adverts: loading by provider, showing, rewards only for adverts watched to the end, one closed event per
// showing, the wrappers' reload-on-close pattern, the house advert's canvas, and reachability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/ads/Reachability.h"
#include "platform/core/World.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

/// A headless game with the advert service on a chosen provider and a journal of every event.
class AdWorld {
public:
    // The world in hw has to exist before the service can be looked up in it. Members are
    // initialised in declaration order, so hw must stay declared above service. A refused provider
    // name fails the test without ending the constructor.
    explicit AdWorld(const char* provider = "scripted") : service(AdService::of(hw.world())) {
        EXPECT_TRUE(service.setProvider(provider));
    }
    // The four handlers are attached before the caller can start a load, so no event is missed.
    // The tag is copied into each handler, which lets two adverts share one journal and still be
    // told apart, as in "a:closed" and "b:closed".
    AdHandle make(AdFormat format, const std::string& tag) {
        AdHandle ad =
            service.create(format, format == AdFormat::Rewarded ? adUnits().rewarded : adUnits().interstitial);
        ad.onAdLoaded() += [this, tag] { journal.push_back(tag + ":loaded"); };
        ad.onAdFailedToLoad() += [this, tag](const std::string& why) { journal.push_back(tag + ":failed " + why); };
        ad.onUserEarnedReward() += [this, tag](const Reward&) { journal.push_back(tag + ":reward"); };
        ad.onAdClosed() += [this, tag] { journal.push_back(tag + ":closed"); };
        return ad;
    }
    // Steps the world one frame at a time until the load completes, giving up after 120 frames.
    // The journal is cleared at the end so that a test's expected list starts at show(). This also
    // drops entries of adverts loaded earlier in the same world.
    AdHandle loaded(AdFormat format, const std::string& tag) {
        AdHandle ad = make(format, tag);
        ad.load();
        for (int i = 0; i < 120 && !ad.isLoaded(); ++i) hw.frames(1);
        EXPECT_TRUE(ad.isLoaded()) << tag;
        journal.clear();
        return ad;
    }
    // Use this only while the scripted provider is selected. With the others service.scripted()
    // can be null, so a test that switches providers asks the service first.
    ScriptedAdProvider& scripted() { return *service.scripted(); }

    testsupport::HeadlessWorld hw;
    AdService& service;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST(AdsTest, PaysOnlyWhenWatchedToTheEndAndClosesOnce) {
    // watchToEnd picks how the showing ends: finish() for an advert seen through, close() for one
    // left early. Only the rewarded advert that was finished expects a reward, and the reward
    // comes before the close.
    struct Row {
        const char* what;
        AdFormat format;
        bool watchToEnd;
        Journal expected;
    };
    const Row rows[] = {
        {"rewarded, watched", AdFormat::Rewarded, true, {"ad:reward", "ad:closed"}},
        {"rewarded, closed early", AdFormat::Rewarded, false, {"ad:closed"}},
        {"interstitial, watched", AdFormat::Interstitial, true, {"ad:closed"}},
        {"interstitial, closed early", AdFormat::Interstitial, false, {"ad:closed"}},
    };
    for (const Row& r : rows) {
        // A new world for each row starts advert ids again at 1, which the late provider calls
        // below rely on.
        AdWorld w;
        AdHandle ad = w.loaded(r.format, "ad");
        ad.show();
        EXPECT_TRUE(w.scripted().isShowing()) << r.what;
        EXPECT_FALSE(ad.isLoaded()) << r.what << ": a shown advert is used up";
        ASSERT_TRUE(r.watchToEnd ? w.scripted().finish() : w.scripted().close()) << r.what;
        EXPECT_TRUE(w.journal.empty()) << r.what << ": nothing is reported from inside a call";
        // finish() and close() only record the outcome, and the handlers run in the next frame.
        // That is why the journal is still empty just above and is compared only after this step.
        w.hw.frames(1);
        EXPECT_EQ(w.journal, r.expected) << r.what;

        // Nothing more: no second close, no late reward, nothing to finish, a used advert does not show again.
        EXPECT_FALSE(w.scripted().finish()) << r.what;
        EXPECT_FALSE(w.scripted().close()) << r.what;
        w.service.earnReward(1);   // a provider reporting late about this advert (the world's first, id 1)
        w.service.completeShow(1);
        ad.show();
        w.hw.frames(3);
        EXPECT_EQ(w.journal, r.expected) << r.what;
        EXPECT_FALSE(w.service.isShowingAdvert()) << r.what;
    }
}

TEST(AdsTest, LoadingByProvider) {
    struct Row {
        const char* provider;
        bool fill;
        float timeScale;
        int framesBeforeLoaded;   // -1: never loads
    };
    // The house delay is turned into frames at 60 per second. Its time scale of 0 would hold the
    // load up for good if it were counted in game time.
    const Row rows[] = {
        {"scripted", true, 1, 1},
        {"scripted", false, 1, -1},
        {"none", true, 1, -1},
        {"house", true, 0, static_cast<int>(kHouseLoadDelay * 60)},   // real time: loads while paused
    };
    for (const Row& r : rows) {
        AdWorld w(r.provider);
        // Only the scripted provider has a fill switch. For the other rows the fill column has no
        // effect.
        if (w.service.scripted()) w.scripted().setFill(r.fill);
        Time::setTimeScale(r.timeScale);
        AdHandle ad = w.make(AdFormat::Rewarded, "ad");
        ad.load(AdRequest{});
        EXPECT_FALSE(ad.isLoaded()) << r.provider << ": loading takes at least a frame";
        if (r.framesBeforeLoaded < 0) {
            // 120 frames are far more than the scripted load needs. They also show that a failure
            // is reported once and not again on later frames.
            w.hw.frames(120);
            EXPECT_FALSE(ad.isLoaded()) << r.provider;
            ASSERT_EQ(w.journal.size(), 1u) << r.provider;
            // rfind with position 0 looks for a match at the very start, so this checks the prefix
            // and leaves the provider free to word its reason.
            EXPECT_EQ(w.journal[0].rfind("ad:failed ", 0), 0u) << w.journal[0];
            ad.show();
            w.hw.frames(1);
            EXPECT_FALSE(w.service.isShowingAdvert()) << r.provider << ": showing what did not load does nothing";
        } else {
            // Stops one frame short of the expected moment so that the load is pinned to an exact
            // frame. For the scripted row this is 1 - 1 = 0 frames, and the next step alone
            // completes it.
            w.hw.frames(r.framesBeforeLoaded - 1);
            EXPECT_FALSE(ad.isLoaded()) << r.provider << " one frame early";
            w.hw.frames(1);
            EXPECT_TRUE(ad.isLoaded()) << r.provider;
            EXPECT_EQ(w.journal, Journal{"ad:loaded"}) << r.provider;
        }
    }
}

TEST(AdsTest, ScriptedFillIsDecidedWhenTheLoadCompletes) {
    AdWorld w;
    AdHandle first = w.make(AdFormat::Interstitial, "first");
    w.scripted().setFill(false);
    first.load();
    w.scripted().setFill(true);   // a script's "ads fill on" before the next frame still fills this load
    w.hw.frames(1);
    EXPECT_TRUE(first.isLoaded());

    // Fill is on again here, so the failure can only come from the empty unit identifier. It too
    // arrives through the event one frame later, not from inside load().
    AdHandle noUnit = w.service.createRewarded("");
    std::string why;
    noUnit.onAdFailedToLoad() += [&](const std::string& w) { why = w; };
    noUnit.load();
    w.hw.frames(1);
    EXPECT_FALSE(noUnit.isLoaded());
    EXPECT_NE(why.find("unit identifier"), std::string::npos) << why;
}

/// The wrappers' pattern: the closed handler loads a fresh advert at once and replaces the handle, so a
/// handler a screen attached to the old advert never hears of the next one.
TEST(AdsTest, ClosedHandlerReloadingReplacesTheAdvert) {
    AdWorld w;
    AdHandle current;
    int loads = 0;
    // A std::function is used because the body has to name itself in the closed handler.
    // Everything is captured by reference, so these locals must outlive the frames in which
    // handlers run.
    std::function<void()> loadRewardedAd = [&] {
        current = w.service.createRewarded(adUnits().rewarded);
        current.load();
        ++loads;
        // Attached to the advert just created, so each new advert carries its own reload handler.
        // Attaching after load() is early enough, since a load takes at least a frame to report.
        current.onAdClosed() += [&] { loadRewardedAd(); };
    };
    loadRewardedAd();
    w.hw.frames(1);
    ASSERT_TRUE(current.isLoaded());

    int screenRewards = 0, screenCloses = 0;
    current.onUserEarnedReward() += [&](const Reward&) { ++screenRewards; };
    current.onAdClosed() += [&] { ++screenCloses; };   // after the wrapper's own handler
    // Keeps a handle to the first advert, because the closed handler overwrites current during the
    // next frame and the two are compared afterwards.
    AdHandle shown = current;
    current.show();
    w.scripted().finish();
    w.hw.frames(1);
    EXPECT_EQ(screenRewards, 1);
    EXPECT_EQ(screenCloses, 1) << "handlers after the reloading one still hear the close";
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(current == shown);
    EXPECT_FALSE(current.isLoaded()) << "the new load completes in a later frame";
    w.hw.frames(1);
    ASSERT_TRUE(current.isLoaded());

    // In the second round only the wrapper's handler is attached to the advert. The load count
    // therefore goes from 2 to 3, while both screen counters stay at 1.
    current.show();
    w.scripted().finish();
    w.hw.frames(1);
    EXPECT_EQ(screenRewards, 1) << "the old advert's handler is not paid for the next advert";
    EXPECT_EQ(screenCloses, 1);
    EXPECT_EQ(loads, 3);
}

TEST(AdsTest, OneAdvertOnScreenAndHandlersOfGoneOwnersAreSkipped) {
    AdWorld w;
    AdHandle a = w.loaded(AdFormat::Rewarded, "a");
    AdHandle b = w.loaded(AdFormat::Interstitial, "b");
    GameObject& screen = w.hw.world().createObject("screen");
    int ownedCalls = 0;
    // Ties the handler to the screen object, so it is skipped once that object is destroyed. The
    // journal's own closed handler has no owner and still runs.
    a.onAdClosed().add(screen, [&] { ++ownedCalls; });

    a.show();
    b.show();   // refused while a is on screen
    EXPECT_TRUE(b.isLoaded());
    EXPECT_EQ(w.scripted().shown().format, AdFormat::Rewarded);
    w.hw.world().destroy(screen);
    w.hw.frames(1);
    w.scripted().close();
    w.hw.frames(1);
    EXPECT_EQ(w.journal, Journal{"a:closed"});
    EXPECT_EQ(ownedCalls, 0) << "the owner was destroyed before the close";

    // The refused show() left b loaded, so it can be shown now that a has closed, without a second
    // load.
    b.show();
    EXPECT_EQ(w.scripted().shown().format, AdFormat::Interstitial);
}

TEST(AdsTest, EmptyHandleIsNotLoadedAndShowsNothing) {
    AdHandle none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.isLoaded());
    none.show();
}

// ======================================================================================= house adverts =====

class HouseAdvertTest : public ::testing::Test {
protected:
    // Time is stopped before the advert is loaded, so the loading, the countdown and the closing
    // in these tests all have to run on real time. One frame after show() the canvas can be found
    // by name.
    void SetUp() override {
        Time::setTimeScale(0);   // shown from the pause menu: the advert runs on real time
        ad = w.loaded(AdFormat::Rewarded, "ad");
        ad.show();
        w.hw.frames(1);
        advert = w.hw.find(kHouseAdvertName);
        ASSERT_TRUE(advert);
    }
    // Reads the text the player would see. Call it only while the advert is on screen, because the
    // lookup result is used without a check.
    std::string countdown() {
        return w.hw.find(std::string(kHouseAdvertName) + "/Countdown")->getComponent<Text>()->text;
    }

    AdWorld w{"house"};
    AdHandle ad;
    GameObject* advert = nullptr;
};

TEST_F(HouseAdvertTest, CountsDownCoversTheScreenAndPaysAtTheEnd) {
    WidgetSystem& widgets = WidgetSystem::of(w.hw.world());
    // Half the screen size is the centre point. The topmost widget there must be the advert's root
    // object, not something of the game beneath it.
    GameObject* hit = widgets.widgetAt(w.hw.world(), widgets.screenSize() * 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit, advert) << "the advert takes the touches meant for the game";
    EXPECT_EQ(countdown(), "Reward in 5");
    w.hw.seconds(2);
    EXPECT_EQ(countdown(), "Reward in 3");
    EXPECT_TRUE(w.journal.empty());

    // 2 s and 3 s make up the full 5 s. The reward and the close are reported by then, while the
    // canvas is checked one frame later.
    w.hw.seconds(3);
    EXPECT_EQ(w.journal, (Journal{"ad:reward", "ad:closed"}));
    w.hw.frames(1);
    EXPECT_FALSE(w.hw.find(kHouseAdvertName)) << "the canvas goes with the advert";
    EXPECT_FALSE(w.service.isShowingAdvert());
    // Longer than a whole countdown, so a second payment or close from a timer still running would
    // show in the journal.
    w.hw.seconds(6);
    EXPECT_EQ(w.journal.size(), 2u);
}

TEST_F(HouseAdvertTest, ClosingEarlyEarnsNothing) {
    // Half a second before the 5 s are up, so the click on the close button has to win over a
    // reward that is almost due.
    w.hw.seconds(4.5);
    GameObject* close = w.hw.find(std::string(kHouseAdvertName) + "/CloseButton");
    ASSERT_TRUE(close);
    ASSERT_TRUE(WidgetSystem::of(w.hw.world()).clickObject(*close));
    w.hw.frames(1);
    EXPECT_EQ(w.journal, Journal{"ad:closed"});
    EXPECT_FALSE(w.hw.find(kHouseAdvertName));
    // 4.5 s and 2 s pass the 5 s mark, where the reward would have come had the advert stayed
    // open.
    w.hw.seconds(2);
    EXPECT_EQ(w.journal, Journal{"ad:closed"}) << "the countdown does not run on after closing";
}

TEST_F(HouseAdvertTest, SurvivesASceneChangeUnderIt) {
    w.hw.world().registerScene("other", [](World& world) { world.createUnborn("thing"); });
    // The new scene is active after one frame. The canvas has to outlive the old scene's objects
    // and its countdown has to go on to the usual reward and close.
    w.hw.world().loadScene("other");
    w.hw.frames(1);
    EXPECT_EQ(w.hw.world().activeSceneName(), "other");
    EXPECT_TRUE(w.hw.find(kHouseAdvertName));
    w.hw.seconds(5);
    EXPECT_EQ(w.journal, (Journal{"ad:reward", "ad:closed"}));
}

// ======================================================================================== reachability =====

TEST(ReachabilityTest, SetValuesWinUntilTheDeviceIsAskedAgain) {
    testsupport::HeadlessWorld hw;   // a test game starts on a fixed local network, whatever the machine has
    EXPECT_TRUE(Network::isOverridden());
    EXPECT_EQ(Network::reachability(), Reachability::LocalNetwork);
    {
        World world;
        // Puts an override in place first, so that the check below proves installAds() removed it.
        Network::setReachability(Reachability::None);
        installAds(world);   // a new game starts on the device's own reachability
        EXPECT_FALSE(Network::isOverridden());
    }
    // Each value is set and read back, then turned into text and parsed again, so the names and
    // the parser have to agree.
    for (Reachability r : {Reachability::None, Reachability::Carrier, Reachability::LocalNetwork}) {
        Network::setReachability(r);
        EXPECT_EQ(Network::reachability(), r) << toString(r);
        EXPECT_EQ(parseReachability(toString(r)), r) << toString(r);
    }
    EXPECT_FALSE(parseReachability("wifi"));
    EXPECT_EQ(static_cast<int>(Reachability::Carrier), 1);   // the values the game's wrappers compare with
    EXPECT_EQ(static_cast<int>(Reachability::LocalNetwork), 2);
    Network::useDeviceReachability();
    EXPECT_EQ(Network::reachability(), Network::probeDevice());
}

}   // namespace
