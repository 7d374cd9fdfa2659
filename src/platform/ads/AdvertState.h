// The shared state behind an AdHandle. Internal to the advert service and its providers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/Ads.h"

namespace platform::detail {

struct AdvertState {
    enum class Phase { Created, Loading, Loaded, Failed, Showing, Closed };

    std::uint64_t id = 0;
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    Phase phase = Phase::Created;
    bool rewardGiven = false;   // at most one reward per showing

    AdService* service = nullptr;   // valid while `serviceLife` is alive
    std::shared_ptr<Life> serviceLife;
    std::shared_ptr<AdProvider> provider;   // the provider current when the advert was made

    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;
    AdEvent<const Reward&> earnedReward;
    AdEvent<> closed;

    AdvertRef ref() const { return {id, format, unitId}; }
};

}   // namespace platform::detail
