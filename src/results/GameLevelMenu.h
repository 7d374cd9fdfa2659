// The in-level pause control: one button toggles pause (time scale 0 and the pause panel), two leave to the
// main menu or restart the level; every third restart shows an interstitial when one is ready. The daily
// bonus level cannot be paused. The pause state is whichever picture the pause button shows. When the player
// leaves the game (the window or the app loses focus) a running level pauses itself, as the pause button would;
// coming back leaves it paused until the player resumes.
#pragma once

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class GameLevelMenu : public platform::Component {
public:
    platform::Handle<platform::Button> menuBtn, restartBtn, pauseBtn;
    std::shared_ptr<platform::Sprite> pauseSprite;   // shown while the game runs
    std::shared_ptr<platform::Sprite> playSprite;    // shown while paused
    platform::Handle<platform::GameObject> pausePanel;

    static void declareFields(platform::Fields<GameLevelMenu>& f);

    void pauseStartLevel();
    void gotoMainMenu();
    void restartLevel();
    void triggerBtnAction();
    /// True while the pause button shows the play picture.
    bool isPaused() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void onFocusChanged(bool focused);

    /// The focus listener of this live component; a copy (from a template) starts without one.
    struct FocusSlot {
        platform::Application::ListenerId id = 0;
        FocusSlot() = default;
        FocusSlot(const FocusSlot&) {}
        FocusSlot& operator=(const FocusSlot&) { return *this; }
    };
    FocusSlot focus_;
};

}   // namespace tollivex
