/*
 * Adds the two advert wrappers to the shared component registry, each under a text name equal to
 * its class name.
 */
#include "economy/EconomyRegistration.h"

#include "economy/GoogleInterstitialAdsCreator.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/core/Reflection.h"

namespace tollivex {

void registerEconomyComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<GoogleRewardAdsCreator>("GoogleRewardAdsCreator");
    r.add<GoogleInterstitialAdsCreator>("GoogleInterstitialAdsCreator");
}

} // namespace tollivex
