/*
 * Ties each economy component class to the text name under which the shared component registry
 * holds it, all in one function that must run before the registry can know these types from here.
 */
#include "economy/EconomyRegistration.h"

#include "economy/AchievementScript.h"
#include "economy/BallShowcase.h"
#include "economy/DailyRewardComponent.h"
#include "economy/GoogleInterstitialAdsCreator.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "economy/PurchaseScript.h"
#include "economy/RewardComponent.h"
#include "economy/ShopLogicComponent.h"
#include "economy/ShopMenuButtons.h"
#include "economy/UpgradeButtonsScript.h"
#include "economy/UpgradesComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

void registerEconomyComponents() {
    auto& r = platform::ComponentRegistry::instance();
    // Each name equals its class name, but it is plain text that the compiler does not compare
    // with the type, so renaming a class leaves its string unchanged.
    r.add<GoogleRewardAdsCreator>("GoogleRewardAdsCreator");
    r.add<GoogleInterstitialAdsCreator>("GoogleInterstitialAdsCreator");
    r.add<ShopMenuButtons>("ShopMenuButtons");
    r.add<ShopLogicComponent>("ShopLogicComponent");
    r.add<UpgradeButtonsScript>("UpgradeButtonsScript");
    r.add<UpgradesComponent>("UpgradesComponent");
    r.add<PurchaseScript>("PurchaseScript");
    r.add<DailyRewardComponent>("DailyRewardComponent");
    r.add<RewardComponent>("RewardComponent");
    r.add<BallShowcase>("BallShowcase");
    r.add<AchievementScript>("AchievementScript");
}

}   // namespace tollivex
