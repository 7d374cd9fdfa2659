// The scripted provider: deterministic adverts for tests and automation scripts (`ads fill on|off`,
// `ads finish`, `ads close`).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ads/AdProvider.h"

namespace platform {

class ScriptedAdProvider final : public AdProvider {
public:
    std::string_view name() const override { return "scripted"; }
    /// Whether loads succeed; decided when a load completes (the frame after load()). Default true.
    void setFill(bool fill) { fill_ = fill; }
    bool fill() const { return fill_; }
    /// Watches the shown advert to the end: earned reward (rewarded adverts), then closed, delivered in the
    /// next frame. False when no advert is on screen.
    bool finish();
    /// Closes the shown advert early: closed only. False when no advert is on screen.
    bool close();
    bool isShowing() const { return showing_ != 0; }
    /// The format and unit of the advert on screen (meaningful while isShowing()).
    const AdvertRef& shown() const { return shownRef_; }
    /// Loads started and adverts shown since the provider was made.
    int loadCount() const { return loads_; }
    int showCount() const { return shows_; }

    void load(AdService& service, const AdvertRef& ad) override;
    void show(AdService& service, const AdvertRef& ad) override;
    void advance(AdService& service, World& world, float realDt) override;

private:
    AdService* service_ = nullptr;   // the service that owns this provider
    bool fill_ = true;
    std::vector<std::uint64_t> pendingLoads_;
    std::uint64_t showing_ = 0;
    AdvertRef shownRef_;
    int loads_ = 0, shows_ = 0;
};

}   // namespace platform
