// The source behind the advertising service: an interface, one implementation per provider, and a factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AdService;
class World;

enum class AdFormat { Rewarded, Interstitial };

/// What a provider sees of an advert it loads or shows.
struct AdvertRef {
    std::uint64_t id = 0;   // unique in the service
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
};

/// A source of adverts. Providers run on the main thread and report back through the service's
/// completeLoad / earnReward / completeShow, which queue events for delivery.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual std::string_view name() const = 0;
    /// Begin loading `ad`; later call service.completeLoad(ad.id, ok, why).
    virtual void load(AdService& service, const AdvertRef& ad) = 0;
    /// Put the loaded `ad` on screen; later call service.earnReward (rewarded, watched to the end) and
    /// service.completeShow(ad.id) when it is gone.
    virtual void show(AdService& service, const AdvertRef& ad) = 0;
    /// Once a frame before delivery, with the real frame time.
    virtual void advance(AdService& service, World& world, float realDt) {}
};

/// "house", "scripted" or "none"; nullptr for another name.
std::unique_ptr<AdProvider> makeAdProvider(std::string_view name);

}   // namespace platform
