// The upgrade screen ("upgrade"): the choose buttons of the owned balls, the five statistic buttons and the
// ultimate power button of the viewed ball, the make-active button, and the account's totals.
//
// The account is saved after every click. A paid upgrade is kept only when both the ball list and the
// account have been written: the list goes first (so levels bought are never lost to a crash while coins are
// already gone), and if either write fails the upgrade is taken back and the player told.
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

class UpgradesComponent;

class UpgradeButtonsScript : public platform::Component {
public:
    template <class T>
    using H = platform::Handle<T>;

    H<platform::Button> simpleWhiteBallBtn, redMetallicBallBtn, blueMatteBallBtn, GolfBallBtn, ShinyBallBtn,
        WoodenBallBtn, BrickBallBtn;
    H<platform::Button> speedUpgBtn, jumpUpgBtn, enduranceUpgBtn, rushpowerUpgBtn, rushdurationUpgBtn;
    H<platform::Button> activeBtn, mainmenuBtn, ultimateBtn;
    H<platform::Text> totalcoinTxt, totaldiamondTxt;
    PlayerAccount pa;

    static void declareFields(platform::Fields<UpgradeButtonsScript>& f);

    /// Views another owned ball (the active ball stays as it is).
    void SetActiveBall(const std::string& changedBall);
    /// One upgrade of the viewed ball by type code ("speed" ... "rushduration", "ultimate").
    void UpgradeSelectedProperty(const std::string& type);
    /// Makes the viewed ball the active one.
    void activeIt();
    void gotoMainMenu();
    void gotoLevelsMenu();
    /// Shows the totals and saves pa as "Painfo" (with the view's ball list as one change when `withBalls`);
    /// `then` hears the outcome, after the view has the account as stored.
    void saveData(std::function<void(bool saved)> then = nullptr, bool withBalls = false);

    void start() override;

private:
    UpgradesComponent* view() const;
    void showTotals();
    void tellSaveFailed();

    bool accountLoaded_ = false;
    bool saving_ = false;   // a change is on its way to the disk: the next waits for its outcome
};

}   // namespace tollivex
