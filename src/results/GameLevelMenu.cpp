/*
 * Pauses, restarts or leaves a running level. The pause button bound in start and the focus
 * listener held between onEnable and onDisable meet in pauseStartLevel, which toggles on the
 * button's picture; there is no separate flag, so whatever changes that picture changes the state.
 * Leaving and restarting put the time scale back to 1 before they load a scene.
 */
#include "results/GameLevelMenu.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "data/LevelName.h"
#include "economy/GoogleInterstitialAdsCreator.h"
#include "platform/core/World.h"
#include "platform/widgets/Image.h"
#include "ui/ClickSound.h"
#include "data/SettingsKeys.h"

namespace tollivex {

namespace {
constexpr int kRestartsPerAdvert = 2;   // the counter's value at which the next restart shows an advert

platform::Image* pictureOf(const platform::Handle<platform::Button>& button) {
    return button ? button->getComponent<platform::Image>() : nullptr;
}
}   // namespace

void GameLevelMenu::declareFields(platform::Fields<GameLevelMenu>& f) {
    f.field("menuBtn", &GameLevelMenu::menuBtn).field("restartBtn", &GameLevelMenu::restartBtn);
    f.field("pauseBtn", &GameLevelMenu::pauseBtn).field("pauseSprite", &GameLevelMenu::pauseSprite);
    f.field("playSprite", &GameLevelMenu::playSprite).field("pausePanel", &GameLevelMenu::pausePanel);
}

void GameLevelMenu::start() {
    if (menuBtn) menuBtn->onClick.addListener(*this, [this] { gotoMainMenu(); });
    if (restartBtn) restartBtn->onClick.addListener(*this, [this] { restartLevel(); });
    if (pauseBtn) pauseBtn->onClick.addListener(*this, [this] { pauseStartLevel(); });
    if (LevelName::parse(world().activeSceneName()) == LevelName::bonus() && pauseBtn) {
        pauseBtn->setEnabled(false);
        if (auto* picture = pictureOf(pauseBtn)) picture->setEnabled(false);
    }
}

void GameLevelMenu::onEnable() {
    // An id of 0 means no listener, so a repeated call adds none; onDisable puts the 0 back so
    // that the next enable registers again.
    if (!focus_.id) focus_.id = platform::Application::addFocusListener([this](bool f) { onFocusChanged(f); });
}

void GameLevelMenu::onDisable() {
    platform::Application::removeListener(focus_.id);
    focus_.id = 0;
}

void GameLevelMenu::onFocusChanged(bool focused) {
    // Only what the player could do by hand: not in the bonus level, not once the play's buttons are blocked.
    if (focused || isPaused() || !pauseBtn || !pauseBtn->isActiveAndEnabled() || !pauseBtn->interactable) return;
    // This call toggles, so the isPaused test above is needed: without it, losing focus while
    // paused would resume the game.
    pauseStartLevel();
}

bool GameLevelMenu::isPaused() const {
    auto* picture = pictureOf(pauseBtn);
    // Without a button or picture the level counts as running; a sprite other than pauseSprite
    // counts as paused.
    return picture && picture->sprite != pauseSprite;
}

void GameLevelMenu::pauseStartLevel() {
    playClickSound(world());
    auto* picture = pictureOf(pauseBtn);
    if (!picture) return;
    if (picture->sprite == pauseSprite) {
        picture->sprite = playSprite;
        platform::Time::setTimeScale(0);
        if (pausePanel) pausePanel->setActive(true);
    } else {
        picture->sprite = pauseSprite;
        if (pausePanel) pausePanel->setActive(false);
        platform::Time::setTimeScale(1);
    }
}

void GameLevelMenu::gotoMainMenu() {
    playClickSound(world());
    platform::Time::setTimeScale(1);
    world().loadScene("mainpage");
}

void GameLevelMenu::restartLevel() {
    playClickSound(world());
    platform::Time::setTimeScale(1);
    int passed = settings::Pass_Ads_Counter.get();
    // From 0, the first two restarts raise the counter to 1 and 2 and reload at once; the third
    // finds 2, resets it and tries an advert. The result panel changes the same counter, so its
    // buttons shift this rhythm.
    if (passed < kRestartsPerAdvert) {
        settings::Pass_Ads_Counter.set(passed + 1);
        world().loadScene(world().activeSceneName());
        return;
    }
    settings::Pass_Ads_Counter.set(0);
    auto* wrapper = GoogleInterstitialAdsCreator::find(world());
    if (wrapper && wrapper->interstitial.isLoaded()) {
        // The reload waits for the advert to close; triggerBtnAction then asks for the next advert
        // before it loads the scene.
        wrapper->interstitial.onAdClosed().add(*this, [this] { triggerBtnAction(); });
        wrapper->showInterstitialAd();
    } else {
        world().loadScene(world().activeSceneName());
    }
}

void GameLevelMenu::triggerBtnAction() {
    if (auto* wrapper = GoogleInterstitialAdsCreator::find(world())) wrapper->loadInterstitialAd();
    world().loadScene(world().activeSceneName());
}

}   // namespace tollivex
