/*
 * Carries adverts from request to handler. A handle passes load and show to its service, the
 * service passes them to the advert's provider, and the provider's reports go into a queue that
 * advance empties once a frame. The advert's phase guards the path: Created, Loading, then Loaded
 * or Failed, then Showing and Closed. Handles own their adverts and the service keeps weak
 * references, except for queued reports and the advert on screen, which it holds strongly.
 */
#include "platform/ads/Ads.h"

#include <algorithm>
#include <cassert>

#include "platform/ads/AdvertState.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/core/Log.h"

namespace platform {

using detail::AdvertState;
using Phase = AdvertState::Phase;

namespace {

const char* formatName(AdFormat f) { return f == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

/// Never has an advert: every load fails, so the game runs as if offline.
class NoAdProvider final : public AdProvider {
public:
    std::string_view name() const override { return "none"; }
    void load(AdService& service, const AdvertRef& ad) override {
        service.completeLoad(ad.id, false, "no advert provider");
    }
    // Reports the close at once, so a showing would not keep the screen slot taken.
    void show(AdService& service, const AdvertRef& ad) override { service.completeShow(ad.id); }
};

}   // namespace

// ================================================================================================ units =====

const AdUnits& adUnits() {
    static const AdUnits units{TOLLIVEX_REWARDED_AD_UNIT, TOLLIVEX_INTERSTITIAL_AD_UNIT};
    return units;
}

// =============================================================================================== handle =====

AdvertState& AdHandle::state() const {
    // The accessors that go through here need a filled handle; isLoaded, isShowing and show also
    // accept an empty one.
    assert(state_ && "used an empty advert handle");
    return *state_;
}

AdFormat AdHandle::format() const { return state().format; }
const std::string& AdHandle::unitId() const { return state().unitId; }

void AdHandle::load(const AdRequest&) {
    AdvertState& s = state();
    // The life flag is shared with the service and outlives it, so it must be tested before the
    // service pointer is used.
    if (!s.serviceLife || !s.serviceLife->alive) {
        Log::error(std::string("cannot load a ") + formatName(s.format) + " advert: its world is gone");
        return;
    }
    // A failed advert may be loaded again through the same handle; one that is loading, loaded,
    // showing or closed may not.
    if (s.phase != Phase::Created && s.phase != Phase::Failed) {
        Log::warning(std::string("a ") + formatName(s.format) + " advert is loaded once; create a new one to reload");
        return;
    }
    s.service->requestLoad(state_);
}

bool AdHandle::isLoaded() const { return state_ && state_->phase == Phase::Loaded; }
bool AdHandle::isShowing() const { return state_ && state_->phase == Phase::Showing; }

void AdHandle::show() {
    if (!state_ || !state_->serviceLife || !state_->serviceLife->alive) return;
    state_->service->requestShow(state_);
}

AdEvent<>& AdHandle::onAdLoaded() { return state().loaded; }
AdEvent<const std::string&>& AdHandle::onAdFailedToLoad() { return state().failedToLoad; }
AdEvent<const Reward&>& AdHandle::onUserEarnedReward() { return state().earnedReward; }
AdEvent<>& AdHandle::onAdClosed() { return state().closed; }

// ============================================================================================== service =====

enum class AdService::EventKind : int { Loaded, Failed, Reward, Closed };

// One report waiting for deliver. The reward matters only to Reward and the reason only to Failed.
struct AdService::Pending {
    std::shared_ptr<AdvertState> advert;   // held so that a closing advert reaches its handlers
    EventKind kind;
    Reward reward;
    std::string why;
};

AdService::AdService() : provider_(std::make_shared<ScriptedAdProvider>()) {}

// Handles may outlive the service; the cleared flag makes their load and show stop before reaching
// it.
AdService::~AdService() { life_->alive = false; }

// Creates the service on first use, so callers need no set-up beforehand.
AdService& AdService::of(World& world) {
    AdService* s = world.system<AdService>();
    if (!s) s = &world.addSystem<AdService>();
    s->world_ = &world;
    return *s;
}

AdService& AdService::current() {
    World* w = World::current();
    assert(w && "no world is running");
    return of(*w);
}

void AdService::setProvider(std::unique_ptr<AdProvider> provider) {
    assert(provider && "an advert provider is needed; use \"none\" for no adverts");
    // Adverts made earlier share ownership of the old provider, so it lives on until the last of
    // them is gone.
    provider_ = std::move(provider);
}

bool AdService::setProvider(std::string_view name) {
    auto p = makeAdProvider(name);
    // An unknown name leaves the present provider in place.
    if (!p) {
        Log::error("unknown advert provider \"" + std::string(name) + "\" (house, scripted or none)");
        return false;
    }
    setProvider(std::move(p));
    return true;
}

// Gives nullptr when the current provider is of another kind.
ScriptedAdProvider* AdService::scripted() { return dynamic_cast<ScriptedAdProvider*>(provider_.get()); }

AdHandle AdService::createRewarded(const std::string& unitId) { return create(AdFormat::Rewarded, unitId); }
AdHandle AdService::createInterstitial(const std::string& unitId) { return create(AdFormat::Interstitial, unitId); }

AdHandle AdService::create(AdFormat format, const std::string& unitId) {
    auto s = std::make_shared<AdvertState>();
    s->id = nextId_++;
    s->format = format;
    s->unitId = unitId;
    s->service = this;
    s->serviceLife = life_;
    // The provider is fixed at creation, so an advert is loaded and shown by the same one even if
    // the service switches in between.
    s->provider = provider_;
    // Entries of dropped adverts are swept out here, which keeps the list from growing with every
    // advert ever made.
    std::erase_if(adverts_, [](const std::weak_ptr<AdvertState>& w) { return w.expired(); });
    adverts_.push_back(s);
    return AdHandle(std::move(s));
}

std::shared_ptr<AdvertState> AdService::find(std::uint64_t advertId) {
    for (const auto& w : adverts_) {
        if (auto s = w.lock(); s && s->id == advertId) return s;
    }
    return nullptr;
}

void AdService::requestLoad(const std::shared_ptr<AdvertState>& s) {
    // The phase is set before the provider is asked, because deliver discards a load result for an
    // advert that is not Loading.
    s->phase = Phase::Loading;
    if (s->unitId.empty()) {
        // The failure takes the same queue as a provider's, so handlers added right after load
        // still hear it.
        enqueue(s->id, EventKind::Failed, {}, "no advert unit identifier");
        return;
    }
    s->provider->load(*this, s->ref());
}

void AdService::requestShow(const std::shared_ptr<AdvertState>& s) {
    if (s->phase != Phase::Loaded) {
        Log::debug(std::string("a ") + formatName(s->format) + " advert that is not loaded was not shown");
        return;
    }
    if (onScreen_) {
        Log::debug("an advert is already on screen; another was not shown");
        return;
    }
    s->phase = Phase::Showing;
    s->rewardGiven = false;
    // A strong reference: if the game drops its handle during the showing, find still reaches the
    // advert and the close report is not lost.
    onScreen_ = s;
    s->provider->show(*this, s->ref());
}

void AdService::completeLoad(std::uint64_t advertId, bool loaded, const std::string& why) {
    enqueue(advertId, loaded ? EventKind::Loaded : EventKind::Failed, {}, why);
}

void AdService::earnReward(std::uint64_t advertId, const Reward& reward) {
    enqueue(advertId, EventKind::Reward, reward, {});
}

void AdService::completeShow(std::uint64_t advertId) { enqueue(advertId, EventKind::Closed, {}, {}); }

void AdService::enqueue(std::uint64_t advertId, EventKind kind, Reward reward, std::string why) {
    // A report for an advert that every handle has dropped has nobody to tell.
    if (auto s = find(advertId)) queue_.push_back({std::move(s), kind, std::move(reward), std::move(why)});
}

void AdService::advance(World& world, float realDt, float) {
    world_ = &world;
    // Every provider with adverts in its care runs, not only the current one.
    std::vector<std::shared_ptr<AdProvider>> providers{provider_};
    for (const auto& w : adverts_) {
        if (auto s = w.lock(); s && std::find(providers.begin(), providers.end(), s->provider) == providers.end()) {
            providers.push_back(s->provider);
        }
    }
    // The list holds shared references, so a provider replaced during this loop stays alive until
    // it ends. Delivery follows, so reports made here reach handlers in the same frame.
    for (const auto& p : providers) p->advance(*this, world, realDt);
    deliver();
}

void AdService::deliver() {
    std::vector<Pending> now;
    // Handlers may also call load or show, which can add to queue_; looping over a separate vector
    // keeps that from invalidating the loop.
    now.swap(queue_);   // what handlers raise now waits for the next frame
    // Reports go out in the order they came. A reward queued before the close finds the advert
    // Showing and is raised; queued after it, the reward finds Closed and is dropped.
    for (Pending& e : now) {
        AdvertState& s = *e.advert;
        switch (e.kind) {
            case EventKind::Loaded:
                if (s.phase != Phase::Loading) break;
                // Set before the event is raised, so a handler can call show straight away.
                s.phase = Phase::Loaded;
                s.loaded.raise();
                break;
            case EventKind::Failed:
                if (s.phase != Phase::Loading) break;
                // Set before the event is raised, so a handler can call load again; the new result
                // waits for a later delivery.
                s.phase = Phase::Failed;
                if (!loggedNoFill_) {
                    loggedNoFill_ = true;
                    Log::warning(std::string("a ") + formatName(s.format) + " advert (" + s.unitId +
                                 ") did not load: " + e.why + "; later failures are not logged");
                }
                s.failedToLoad.raise(e.why);
                break;
            case EventKind::Reward:
                // Pays at most once per showing, and never for an interstitial; requestShow clears
                // the mark.
                if (s.phase != Phase::Showing || s.format != AdFormat::Rewarded || s.rewardGiven) break;
                s.rewardGiven = true;
                s.earnedReward.raise(e.reward);
                break;
            case EventKind::Closed:
                if (s.phase != Phase::Showing) break;   // closed once per showing
                s.phase = Phase::Closed;
                // The slot is freed before the handlers run, so one of them can show another
                // loaded advert at once.
                if (onScreen_ == e.advert) onScreen_.reset();
                s.closed.raise();
                break;
        }
    }
}

// ============================================================================================ providers =====

std::unique_ptr<AdProvider> makeAdProvider(std::string_view name) {
    // Names must match exactly, case included.
    if (name == "house") return makeHouseAdProvider();
    if (name == "scripted") return std::make_unique<ScriptedAdProvider>();
    if (name == "none") return std::make_unique<NoAdProvider>();
    return nullptr;
}

// ============================================================================================= install =====

AdService& installAds(World& world, std::string_view provider) {
    AdService& s = AdService::of(world);
    // A bad name turns adverts off instead of leaving the service on whichever provider it had.
    if (!s.setProvider(provider)) s.setProvider("none");
    Network::useDeviceReachability();
    return s;
}

}   // namespace platform
