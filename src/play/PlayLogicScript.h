// The level controller: sets up the shared part of every level and event scene and runs its items.
//
// On the object tagged "GameController". Before the scene starts it switches the time bar off in the normal
// chapters; at start it creates the player's ball from the active ball kind, hands the ball's components
// the account's statistics and the scene's widgets, shows the inventory, decides whether the level's diamond
// shows and shows the tutorial. During play it uses inventory items, resurrects the ball and makes star
// bursts; when the scene goes it writes the eight inventory counts back to "Painfo".
#pragma once

#include <string>
#include <string_view>

#include "data/Balls.h"
#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/Text.h"
#include "play/Joybutton.h"

namespace tollivex {

class PlayLogicScript : public platform::Component {
public:
    template <class T>
    using H = platform::Handle<T>;

    Balls gameBalls;                        // the seven ball templates
    H<platform::Button> bagBtn;             // opens and closes the inventory panel
    H<platform::GameObject> AIMainObject;   // the chasing enemy of the "level 0-1" event
    H<platform::GameObject> TimerObject;    // the time bar's display
    platform::Vec3 spawnLoc{0, 0.5f, 0};
    H<platform::Joystick> movementStick;
    H<platform::Joystick> cameraStick;   // the camera reads it itself
    H<Joybutton> jumpBtn;
    H<Joybutton> rushBtn;
    H<platform::Image> healthbar, damagebar, blockbar, staminabar, diamondImg;
    H<platform::Text> scoreTxt, coinTxt, towerTxt;
    H<platform::GameObject> bagContainer;                                 // the inventory panel
    H<platform::GameObject> diamond;                                      // the level's collectable diamond
    H<platform::GameObject> cam;                                          // the camera object with the level camera
    H<platform::GameObject> whitestar, yellowstar, purplestar, redstar;   // star-burst templates
    H<platform::Button> smallTimeBtn, bigTimeBtn, newTimeBtn, smallFruitBtn, bigFruitBtn, freshFruitBtn,
        coinAttractorFruitBtn;
    H<platform::Text> smallTimeCountText, bigTimeCountText, newTimeCountText, smallFruitCountText, bigFruitCountText,
        freshFruitCountText, coinAttractorFruitCountText;

    int resurrectorFruitCount = 0;   // resurrection fruits left in this play
    bool isBagContainerActive = false;
    PlayerAccount pa;                       // the account loaded at start
    H<platform::GameObject> playerObject;   // the created ball

    static void declareFields(platform::Fields<PlayLogicScript>& f);

    /// Uses one inventory item by code ("sf", "bf", "ff", "st", "bt", "nt", "ca", "rf"). Always clicks; an item
    /// whose count is 0, a time item outside timed play and an unknown code do nothing else.
    void useItem(std::string_view item);
    /// Brings the dead ball back at the last safe ground with full health (and time), score reset to 0.
    void resurrectBall();
    /// A star burst at `other`'s position and rotation: type 3 white, 2 yellow, 1 purple, any other red.
    void createStars(const platform::GameObject& other, int type);
    /// Time scale back to 1 (the tutorial dialog's confirming button).
    void restoreTimeScale();

    /// Scene names beginning "level 0" are the event scenes and the daily bonus level.
    static bool isEventScene(std::string_view sceneName);

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Draws whether this play's diamond shows (start does it once): a chapter level shows it when a draw of
    /// 1 to 100 is 88 or more, an event never, the daily bonus level always. One draw of the game's random.
    void decideDiamond();

private:
    void createPlayerBall();
    void applyBallProperties(platform::GameObject& ball);
    void connectButtons();
    void wireEventScene(platform::GameObject& ball);
    void showTutorial();
    void showCount(const H<platform::Text>& text, int count);
    void playClick();

    bool accountLoaded_ = false;
};

}   // namespace tollivex
