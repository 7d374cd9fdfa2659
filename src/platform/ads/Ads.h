// Adverts: the advertising service the game's advert wrappers talk to.
//
// Flow, as a mobile advertising service has it: create an advert for a unit identifier (rewarded or
// interstitial), load it with a request, ask whether it is loaded, show it; the advert reports loaded,
// failed-to-load, user-earned-reward (rewarded only) and closed through handlers attached to its handle.
//
// Every event is delivered on the main thread during a frame (phase 7, after the providers have advanced),
// never from inside the call that caused it: show() returns before anything is reported. Events raised while
// events are being delivered (a closed handler that loads a new advert) wait for the next frame.
//
// Providers (chosen by name, see makeAdProvider):
//   "house"    the desktop's own advert (HouseAdProvider.h): loads after a short delay of real time and
//              shows a full-screen canvas "HouseAdvert" with a countdown and a close button. Closing before
//              the end earns nothing; watching to the end earns the reward (rewarded adverts), then closes.
//   "scripted" (ScriptedAdProvider.h) tests and automation: loads succeed or fail by setFill(); finish() watches the shown advert to
//              the end, close() closes it early.
//   "none"     never loads: every load fails.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/ads/Reachability.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace platform {

/// A plain advert request; the game asks for no targeting options.
struct AdRequest {};

/// What a rewarded advert grants; the game grants its own rewards and only needs the event.
struct Reward {
    std::string type = "reward";
    double amount = 1;
};

/// The unit identifiers of this build (CMake cache variables TOLLIVEX_REWARDED_AD_UNIT and
/// TOLLIVEX_INTERSTITIAL_AD_UNIT). Game code takes its identifiers from here, never from literals.
struct AdUnits {
    std::string rewarded;
    std::string interstitial;
};
const AdUnits& adUnits();

/// One event of an advert: handlers run in the order they were added, each time the event is raised.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Adds a handler; it lives as long as the advert.
    void add(Handler handler) { handlers_.push_back({std::move(handler), {}, false}); }
    /// Adds a handler that is skipped once `owner` (a component or object) has been destroyed.
    void add(const Object& owner, Handler handler) { handlers_.push_back({std::move(handler), owner.life(), true}); }
    AdEvent& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    std::size_t handlerCount() const { return handlers_.size(); }

    /// Calls every handler (the service does this during delivery). Handlers added meanwhile run next time.
    void raise(Args... args) {
        std::vector<Entry> now = handlers_;
        for (Entry& e : now) {
            if (e.owned && !(e.owner && e.owner->alive)) continue;
            e.handler(args...);
        }
    }

private:
    struct Entry {
        Handler handler;
        std::shared_ptr<detail::Life> owner;
        bool owned;
    };
    std::vector<Entry> handlers_;
};

namespace detail {
struct AdvertState;
}

/// A handle to one advert. Copies share the advert; it lives while a handle (or a showing provider) holds
/// it, and goes with every handler attached when the last handle drops it. An empty handle reads as not
/// loaded and ignores show(); loading it or attaching handlers to it asserts.
class AdHandle {
public:
    AdHandle() = default;
    explicit operator bool() const { return state_ != nullptr; }
    friend bool operator==(const AdHandle& a, const AdHandle& b) { return a.state_ == b.state_; }

    AdFormat format() const;
    const std::string& unitId() const;

    /// Starts loading; loaded or failed-to-load follows in a later frame. Loading an advert that is loading,
    /// loaded, showing or already shown is refused (logged) — create a new advert instead.
    void load(const AdRequest& request = {});
    /// True from the loaded event until the advert is shown.
    bool isLoaded() const;
    /// True from show() until its closed event.
    bool isShowing() const;
    /// Shows a loaded advert; does nothing (logged at debug level) when it is not loaded or another advert
    /// is on screen. Events follow in later frames, never from inside this call.
    void show();

    AdEvent<>& onAdLoaded();
    /// The argument says why (no fill, no provider, no unit identifier...).
    AdEvent<const std::string&>& onAdFailedToLoad();
    AdEvent<const Reward&>& onUserEarnedReward();
    /// Raised once per showing, after the reward when one was earned.
    AdEvent<>& onAdClosed();

private:
    friend class AdService;
    explicit AdHandle(std::shared_ptr<detail::AdvertState> state) : state_(std::move(state)) {}
    detail::AdvertState& state() const;
    std::shared_ptr<detail::AdvertState> state_;
};

/// The world's advertising service.
class AdService : public WorldSystem {
public:
    /// The world's service, installed on first use with the "scripted" provider.
    static AdService& of(World& world);
    /// The service of World::current(); asserts when there is no world.
    static AdService& current();

    /// Replaces the provider. Adverts created before keep the provider they were created with.
    void setProvider(std::unique_ptr<AdProvider> provider);
    /// By name; false (logged) for an unknown name, leaving the provider as it was.
    bool setProvider(std::string_view name);
    AdProvider& provider() { return *provider_; }
    /// The provider as the scripted one, or nullptr when another is in use.
    ScriptedAdProvider* scripted();

    AdHandle createRewarded(const std::string& unitId);
    AdHandle createInterstitial(const std::string& unitId);
    AdHandle create(AdFormat format, const std::string& unitId);

    /// True while an advert is on screen (only one at a time).
    bool isShowingAdvert() const { return onScreen_ != nullptr; }
    World* world() const { return world_; }

    // --- provider reports: queued, delivered in phase 7 --------------------------------------------------
    void completeLoad(std::uint64_t advertId, bool loaded, const std::string& why = {});
    void earnReward(std::uint64_t advertId, const Reward& reward = {});
    void completeShow(std::uint64_t advertId);

    void advance(World& world, float realDt, float scaledDt) override;

private:
    friend class AdHandle;
    struct Pending;
    enum class EventKind : int;
    std::shared_ptr<detail::AdvertState> find(std::uint64_t advertId);
    void requestLoad(const std::shared_ptr<detail::AdvertState>& state);
    void requestShow(const std::shared_ptr<detail::AdvertState>& state);
    void enqueue(std::uint64_t advertId, EventKind kind, Reward reward, std::string why);
    void deliver();

    World* world_ = nullptr;
    std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();   // handles outliving the world
    std::shared_ptr<AdProvider> provider_;
    std::vector<std::weak_ptr<detail::AdvertState>> adverts_;   // every advert made, held by its handles
    std::shared_ptr<detail::AdvertState> onScreen_;             // the shown advert, held until closed
    std::vector<Pending> queue_;
    std::uint64_t nextId_ = 1;
    bool loggedNoFill_ = false;

public:
    AdService();
    ~AdService() override;
};

/// Installs the advertising service in `world` with `provider` ("house", "scripted", "none"), and returns the
/// reachability to the device's own. An unknown provider name is logged and "none" is used.
AdService& installAds(World& world, std::string_view provider = "scripted");

}   // namespace platform
