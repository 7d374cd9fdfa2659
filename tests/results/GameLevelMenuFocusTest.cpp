// A level pauses itself when the player leaves the game (the window or the app loses focus).
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "results/GameLevelMenu.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

// Builds a small level with a pause button, a closed panel and the menu, then takes the focus away
// and gives it back. Each row says whether the menu should react; the menu's state, the clock and
// the panel must all agree with it.
struct Row {
    const char* scene;
    bool buttonsOpen;   // false: the play has ended and the level's buttons are blocked
    bool pauses;
    const char* why;
};

}   // namespace

TEST(GameLevelMenuFocusTest, LeavingTheGamePausesARunningLevel) {
    const Row rows[] = {
        {"level 1-1", true, true, "a running level pauses"},
        {"level 1-1", false, false, "an ended play stays as it is"},
        {"level 0-x", true, false, "the daily bonus level cannot be paused"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        testsupport::HeadlessWorld game;
        auto pauseSprite = Sprite::create("pause"), playSprite = Sprite::create("play");
        game.world().registerScene(r.scene, [&](World& w) {
            GameObject& canvas = w.createObject("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& button = w.createObject("PauseButton", &canvas.transform());
            button.addComponent<RectTransform>();
            button.addComponent<Image>().sprite = pauseSprite;
            // This flag is how the scene tells the menu that play has ended, so the second row
            // differs from the first in nothing else.
            button.addComponent<Button>().interactable = r.buttonsOpen;
            GameObject& panel = w.createObject("PausePanel", &canvas.transform());
            panel.setActive(false);
            auto& menu = w.createObject("GameController").addComponent<tollivex::GameLevelMenu>();
            menu.pauseBtn = button.getComponent<Button>();
            menu.pauseSprite = pauseSprite;
            menu.playSprite = playSprite;
            menu.pausePanel = &panel;
        });
        game.load(r.scene);
        game.frames(2);
        auto* menu = game.find("GameController")->getComponent<tollivex::GameLevelMenu>();

        // No frame runs between this call and the checks, so the pause has to happen within the
        // focus change itself.
        Application::setFocused(false);
        EXPECT_EQ(menu->isPaused(), r.pauses);
        EXPECT_EQ(Time::timeScale(), r.pauses ? 0.0f : 1.0f);
        EXPECT_EQ(game.world().find("Canvas/PausePanel") != nullptr, r.pauses) << "the pause panel opens";
        Application::setFocused(true);
        EXPECT_EQ(menu->isPaused(), r.pauses) << "coming back leaves it to the player to resume";

        // The frame lets the destruction take effect before the focus changes again. No check
        // follows: a handler still registered would run on a menu that is gone, which would show
        // as a crash.
        game.world().destroy(menu->gameObject());
        game.frames(1);
        Application::setFocused(false);   // the destroyed menu no longer listens
        Application::setFocused(true);
    }
}
