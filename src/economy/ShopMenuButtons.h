// The shop ("shop"): inventory items and six ball kinds for coins or diamonds, the account's totals and counts,
// and the ways on to the upgrades and the coin and diamond offers.
//
// The screen owns one account record from its start to the next scene load and writes it back after every
// purchase attempt. A purchase whose save fails is taken back at once (price returned, count or ball removed)
// and the player is told, so what the screen shows is always what is stored.
#pragma once

#include <functional>

#include <string>
#include <string_view>

#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class ShopMenuButtons : public platform::Component {
public:
    template <class T>
    using H = platform::Handle<T>;

    H<platform::Button> BallUpgradeBtn, MainMenuButton, PurchaseBtn, LittleHourGlassBtn, BigHourGlassBtn,
        NewHourGlassBtn, CoinAttractorBtn, SmallHealBtn, BigHealBtn, FreshHealBtn, ResurectionBtn, RedMetallicBallBtn,
        BlueMatteBallBtn, GolfBallBtn, ShinyBallBtn, WoodenBallBtn, BrickBallBtn;
    H<platform::Text> LittleHourGlassCount, BigHourGlassCount, NewHourGlassCount, CoinAttractorCount, SmallHealCount,
        BigHealCount, FreshHealCount, ResurectionCount;
    H<platform::Text> SimpleWhiteBallText, RedMetallicBallText, BlueMatteBallText, GolfBallText, ShinyBallText,
        WoodenBallText, BrickBallText;
    H<platform::Text> CoinCountText, DiamondCountText;
    PlayerAccount pa;

    static void declareFields(platform::Fields<ShopMenuButtons>& f);

    /// Every item count ("Have: N") and every ball text ("Have" or the price).
    void setAllCounts();
    void gotoUpgrade();
    void gotoMainMenu();
    void gotoLevelMenu();
    void gotoPurchase();
    /// Buys a ball not owned yet for its currency (diamonds for "Golf Ball", coins for the others).
    void BuySelectedBall(const std::string& ballname, int cost);
    /// Buys one item by its shop name ("LittleHourglass" ... "Resurrection").
    void AddSelectedItem(const std::string& name, int cost);
    /// Saves pa as "Painfo" and shows the totals; false (logged) when the save failed.
    /// Shows the totals and saves the account; `then` (may be empty) hears the outcome.
    void saveContent(std::function<void(bool saved)> then = nullptr);

    void start() override;

private:
    void showTotals();
    void tell(const std::string& content);
    /// Saves after a paid purchase; on failure puts `before` back and tells the player.
    void keepOrTakeBack(const PlayerAccount& before);

    bool accountLoaded_ = false;
    bool saving_ = false;   // a purchase is on its way to the disk: the next waits for its outcome
};

}   // namespace tollivex
