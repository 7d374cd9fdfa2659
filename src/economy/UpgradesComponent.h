// The upgrade screen's view of one ball: its name, picture, five statistic lines with their pips and prices, the
// ultimate power panel and the make-active button; it holds the ball statistics list ("UpgBallStats") for the
// screen and writes it back when the screen is left.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BallProperties.h"
#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class UpgradesComponent : public platform::Component {
public:
    template <class T>
    using H = platform::Handle<T>;
    using Pips = std::vector<H<platform::Image>>;

    H<platform::Text> ballName;
    H<platform::Image> ballImage;
    H<platform::Text> speed, jump, health, rushpower, rushduration;
    H<platform::Text> speedcost, jumpcost, endurancecost, rushpowercost, rushdurationcost;
    H<platform::Text> ultimatePowerCostText;
    std::shared_ptr<platform::Sprite> acquiredImage, notacquiredImage;
    Pips speedlevelImages, jumplevelImages, endurancelevelImages, rushpowerlevelImages, rushdurationlevelImages;
    H<platform::Image> ultimatePowerImg;
    std::vector<std::shared_ptr<platform::Sprite>> ballImages;   // by ball index (BallKinds.h)
    H<platform::Button> ActivateBtn;
    H<platform::GameObject> ultimateContent;
    H<platform::Text> ActivateText;
    std::vector<BallProperties> BallList;
    BallProperties* currentActiveball = nullptr;   // the viewed ball, an element of BallList
    PlayerAccount pa;                              // read again from the store after every save

    static void declareFields(platform::Fields<UpgradesComponent>& f);

    /// Views the named ball (exact name; another name keeps the viewed one) and sets the make-active button.
    void ChangeIt(std::string_view ballname);
    /// Makes the viewed ball the account's active ball with its current values; returns the account.
    PlayerAccount ActiveIt(PlayerAccount pa);
    void setVisualContent();
    void setCurrentActiveBall(BallProperties* ball);
    BallProperties* getCurrentActiveBall() const { return currentActiveball; }
    /// The named ball's picture; an unknown or empty name gives the white ball's.
    std::shared_ptr<platform::Sprite> getImgSpriteFromName(std::string_view name) const;
    void updatePlayerInfo();
    /// Queues BallList as "UpgBallStats" (nothing when there is no list); a failure is logged.
    void saveBallList();
    bool hasBallList() const { return listLoaded_; }

    void start() override;
    void onDestroy() override;

private:
    void setActivateLook(bool selected);
    bool listLoaded_ = false;
};

/// A statistic as the screen writes it: at most seven significant digits, no trailing zeros ("5.52", "125").
std::string formatStat(float value);

}   // namespace tollivex
