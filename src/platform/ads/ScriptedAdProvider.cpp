/*
 * Records loads and the shown advert, then reports outcomes when told to: advance() settles the
 * pending loads, while finish() and close() end the showing. Those two take no service, so load()
 * and show() remember it for them.
 */
#include "platform/ads/ScriptedAdProvider.h"

#include "platform/ads/Ads.h"

namespace platform {

void ScriptedAdProvider::load(AdService& service, const AdvertRef& ad) {
    service_ = &service;
    pendingLoads_.push_back(ad.id);
    ++loads_;
}

void ScriptedAdProvider::show(AdService& service, const AdvertRef& ad) {
    service_ = &service;
    showing_ = ad.id;
    shownRef_ = ad;
    ++shows_;
}

void ScriptedAdProvider::advance(AdService& service, World&, float) {
    // Loads complete the frame after they were asked for, with the fill of that moment.
    for (std::uint64_t id : pendingLoads_) service.completeLoad(id, fill_, fill_ ? std::string{} : "no fill");
    pendingLoads_.clear();
}

bool ScriptedAdProvider::finish() {
    // Zero means nothing is on screen, which works because the service numbers adverts from 1.
    if (!showing_) return false;
    if (shownRef_.format == AdFormat::Rewarded) service_->earnReward(showing_);
    service_->completeShow(showing_);
    showing_ = 0;
    return true;
}

bool ScriptedAdProvider::close() {
    if (!showing_) return false;
    service_->completeShow(showing_);
    showing_ = 0;
    return true;
}

}   // namespace platform
