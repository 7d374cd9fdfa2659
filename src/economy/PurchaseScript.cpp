// Index: fields · screen start · offering an advert · rewards · saving
#include "economy/PurchaseScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "data/Money.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"

namespace tollivex {

namespace {

using P = PurchaseScript;

constexpr float kRetrySeconds = 6;

// Any kind other than kDiamonds gets the coin counter, so callers must pass a valid kind;
// gotoAds() turns other values away before it asks.
const settings::IntKey& counterOf(int type) {
    return type == P::kDiamonds ? settings::Diamond_Reward_Watch_Ads_Count : settings::Coin_Reward_Watch_Ads_Count;
}

// A dialog that is already open stays as it is, and the new message is dropped rather than queued.
void openInfo(platform::World& world, const std::string& header, const std::string& content) {
    if (AlertDailogScript::isOpen(world)) return;
    if (auto* dialog = AlertDailogScript::on(world)) dialog->openDialog("info", header, content);
}

}   // namespace

// ============================================================================================= fields =====

void PurchaseScript::declareFields(platform::Fields<PurchaseScript>& f) {
    f.field("coinAdsBtn", &P::coinAdsBtn).field("diamondAdsBtn", &P::diamondAdsBtn);
    f.field("coinAdsCostTxt", &P::coinAdsCostTxt).field("diamondAdsCostTxt", &P::diamondAdsCostTxt);
    f.field("upgradeBtn", &P::upgradeBtn).field("mainmenuBtn", &P::mainmenuBtn).field("shopBtn", &P::shopBtn);
    f.field("upgradeBtnCoinTxt", &P::upgradeBtnCoinTxt).field("upgradeBtnDiamondTxt", &P::upgradeBtnDiamondTxt);
    f.field("advertising", &P::advertising);
}

// ======================================================================================= screen start =====

void PurchaseScript::start() {
    // 1-2. The advert object; the counters are read where they are shown.
    advertising = world().find("GoogleAds");
    // 3. The clicks.
    platform::Handle<P> self(this);
    // A button not set in the scene is skipped, so the screen still starts without it. The
    // handlers hold a handle to this component and test it at the click, not a bare pointer.
    auto bind = [this](const H<platform::Button>& b, std::function<void()> f) {
        if (platform::Button* button = b.get()) button->onClick.addListener(*this, std::move(f));
    };
    bind(coinAdsBtn, [self] {
        if (self) self->gotoAds(kCoins);
    });
    bind(diamondAdsBtn, [self] {
        if (self) self->gotoAds(kDiamonds);
    });
    bind(upgradeBtn, [self] {
        if (self) self->goToSelectedScene("upgrade");
    });
    bind(mainmenuBtn, [self] {
        if (self) self->goToSelectedScene("mainpage");
    });
    bind(shopBtn, [self] {
        if (self) self->goToSelectedScene("shop");
    });
    // 4. The account and its totals.
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) {
        pa = std::move(*account);
        // This flag is what allows offers and saves. Without it `pa` is still a default account,
        // and saving that would put default totals in place of the player's data.
        accountLoaded_ = true;
    } else {
        platform::Log::error("offers: no account in \"Painfo\"; no reward can be kept");
    }
    showTotals(pa);
    // 5. The counters.
    showCounter(kCoins);
    showCounter(kDiamonds);
}

void PurchaseScript::showCounter(int type) {
    // The label follows the stored counter: 10 gives "10 Times Left", while 0 or less gives the
    // closing text. It has to be called again after the counter changes, as grant() does.
    const int left = counterOf(type).get();
    auto* text = (type == kDiamonds ? diamondAdsCostTxt : coinAdsCostTxt).get();
    if (text) text->text = left > 0 ? std::to_string(left) + " Times Left" : "Come Back Tomorrow..";
}

void PurchaseScript::goToSelectedScene(const std::string& sceneName) {
    playClickSound(world());
    world().loadScene(sceneName);
}

// ================================================================================= offering an advert =====

GoogleRewardAdsCreator* PurchaseScript::wrapper() const {
    platform::GameObject* ads = advertising.get();
    return ads ? ads->getComponent<GoogleRewardAdsCreator>() : nullptr;
}

// The checks run from the day's limit to the running offer, and only the used-up limit is
// explained to the player. A missing wrapper or account ends the press silently, before the offer
// is marked as pending.
void PurchaseScript::gotoAds(int type) {
    if (type != kCoins && type != kDiamonds) return;
    // 1. Today's turns.
    if (counterOf(type).get() <= 0) {
        openInfo(world(), "Caution", "You have used all of your rights for today. Come back tomorrow.");
        return;
    }
    GoogleRewardAdsCreator* ads = wrapper();
    if (!ads || !accountLoaded_) return;
    // One offer at a time: a second press would attach a second reward to the same advert.
    if (pendingKind_ >= 0) return;
    // Set before the advert is shown or awaited, so presses during the retry waits are ignored
    // too. Each way out that pays nothing must put it back to -1, or the buttons would stay dead.
    pendingKind_ = type;
    // 2. Shown at once when loaded, 3. else awaited.
    if (ads->rewardedAd.isLoaded()) showOffer(*ads, type);
    else rewardAdCoroutine = startRoutine(startRewardAds(type));
}

// Each pass tests for a loaded advert before requesting one, because loadRewardedAd() replaces the
// handle and would discard an advert that had just become ready. If nothing is loaded at the
// press, the first pass sends a request, and the test comes again after the wait.
platform::Routine PurchaseScript::startRewardAds(int type) {
    while (true) {
        // The wrapper is looked up again after every wait: the kept object may be gone.
        GoogleRewardAdsCreator* ads = wrapper();
        if (!ads) {
            // Ends the offer that gotoAds() marked; otherwise later presses would be taken for
            // repeats of it.
            pendingKind_ = -1;
            co_return;
        }
        if (ads->rewardedAd.isLoaded()) {
            showOffer(*ads, type);
            co_return;
        }
        ads->loadRewardedAd();
        co_await platform::wait(kRetrySeconds);
    }
}

void PurchaseScript::showOffer(GoogleRewardAdsCreator& ads, int type) {
    // Keeps hold of the advert that receives the handlers, since the wrapper puts a new handle in
    // `rewardedAd` when it reloads. The test after the show must ask about this advert and not
    // about a successor.
    platform::AdHandle advert = ads.rewardedAd;
    if (type == kDiamonds)
        advert.onUserEarnedReward().add(*this, [this](const platform::Reward& r) { getDiamondRewardFromAds(r); });
    else advert.onUserEarnedReward().add(*this, [this](const platform::Reward& r) { getCoinRewardFromAds(r); });
    // Closed (after the reward, or early without one): the next press may offer again.
    advert.onAdClosed().add(*this, [this] { pendingKind_ = -1; });
    // The handlers are attached before this call so that no event of the advert can come before
    // them.
    ads.showRewardedAd();
    // Another advert on screen refuses the show; the offer is free again then.
    if (!advert.isShowing()) pendingKind_ = -1;
}

// ============================================================================================ rewards =====

void PurchaseScript::getCoinRewardFromAds(const platform::Reward&) { grant(kCoins); }
void PurchaseScript::getDiamondRewardFromAds(const platform::Reward&) { grant(kDiamonds); }

// Changes the account in memory, saves it, and then either confirms the payment or takes it back.
// The turn is counted and the news shown in the save's callback, so neither happens for a reward
// that was not stored.
void PurchaseScript::grant(int type) {
    // Each offer pays once, whatever the advertising service reports.
    if (pendingKind_ != type) return;
    // -2 equals neither kind, so a second reward event for the same offer stops at the test above.
    pendingKind_ = -2;   // paid; free again when the advert closes
    // 1-2. The turn and the reward.
    const int amount = type == kDiamonds ? platform::Random::range(1, 3) : platform::Random::range(100, 250);
    // A full copy taken before the change; the callback holds its own copy and can restore it
    // after this method has returned.
    const PlayerAccount before = pa;
    // A reference into `pa`, so the assignment below changes the account that is about to be
    // saved.
    int& total = type == kDiamonds ? pa.totalDiamondCount : pa.totalCoinCount;
    total = addMoney(total, amount);
    saveDataAndUpdate(pa, [this, before, type, amount](bool saved) {
        if (!saved) {
            pa = before;
            showTotals(pa);   // as stored
            openInfo(world(), "Failed", "Your reward could not be saved. It did not use up one of today's turns.");
            return;
        }
        const settings::IntKey& counter = counterOf(type);
        // Lowered only after a successful save, for example from 10 to 9. The lower bound of 0
        // keeps the stored value from going negative if it has reached 0 in the meantime.
        counter.set(std::max(0, counter.get() - 1));
        // 3-4. The news and the turns left.
        openInfo(world(), "Well Done",
                 "Congratulations! You have got " + std::to_string(amount) +
                     (type == kDiamonds ? " diamond(s)!" : " coins!"));
        showCounter(type);
    });
}

// ============================================================================================= saving =====

void PurchaseScript::saveDataAndUpdate(const PlayerAccount& account, std::function<void(bool saved)> then) {
    // The new totals appear before the outcome is known, which is why grant() has to show the old
    // ones again after a failure.
    showTotals(account);
    if (!accountLoaded_) {
        platform::Log::error("offers: the account could not be saved");
        // On this path `then` runs before the method returns, so a caller must have its state
        // ready before calling.
        then(false);
        return;
    }
    StorageHandler::Save(SaveChange().add(account), *this, [then = std::move(then)](bool saved) {
        if (!saved) platform::Log::error("offers: the account could not be saved");
        then(saved);
    });
}

void PurchaseScript::showTotals(const PlayerAccount& account) {
    if (auto* t = upgradeBtnCoinTxt.get()) t->text = std::to_string(account.totalCoinCount);
    if (auto* t = upgradeBtnDiamondTxt.get()) t->text = std::to_string(account.totalDiamondCount);
}

}   // namespace tollivex
