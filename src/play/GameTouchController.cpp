#include "play/GameTouchController.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <array>

#include "data/LevelName.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "play/PlayLogicScript.h"
#include "ui/AlertDailogScript.h"
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

namespace {

using ClipMember = std::shared_ptr<AudioClip> GameTouchController::*;

// Pairs a request name with a clip field, not with a clip: the clips differ per object and load at
// run time, so the constant table can only say which member to read.
struct SoundRow {
    std::string_view name;
    ClipMember clip;
};

// Sound names as the contact rules and bars request them. "spike" and "enemy" share one clip on purpose.
constexpr std::array<SoundRow, 11> kSounds{{
    {"coin", &GameTouchController::coinPickupClip},
    {"diamond", &GameTouchController::diamondPickupClip},
    {"fruit", &GameTouchController::eatFruitClip},
    {"hourglass", &GameTouchController::hourGlassClip},
    {"checkpoint", &GameTouchController::checkPointClip},
    {"arrow", &GameTouchController::arrowHitClip},
    {"spike", &GameTouchController::spikeHitClip},
    {"enemy", &GameTouchController::spikeHitClip},
    {"ammotouch", &GameTouchController::ammoTouchClip},
    {"successlevel", &GameTouchController::levelSuccessClip},
    {"faillevel", &GameTouchController::levelFailedClip},
}};

void stopLevelMusic(World& world) {
    if (GameObject* music = world.findWithTag("gamemusic")) {
        if (auto* source = music->getComponent<AudioSource>()) source->stop();
    }
}

}   // namespace

void GameTouchController::declareFields(Fields<GameTouchController>& f) {
    f.field("eatFruitClip", &GameTouchController::eatFruitClip);
    f.field("arrowHitClip", &GameTouchController::arrowHitClip);
    f.field("spikeHitClip", &GameTouchController::spikeHitClip);
    f.field("coinPickupClip", &GameTouchController::coinPickupClip);
    f.field("diamondPickupClip", &GameTouchController::diamondPickupClip);
    f.field("hourGlassClip", &GameTouchController::hourGlassClip);
    f.field("levelFailedClip", &GameTouchController::levelFailedClip);
    f.field("levelSuccessClip", &GameTouchController::levelSuccessClip);
    f.field("checkPointClip", &GameTouchController::checkPointClip);
    f.field("ammoTouchClip", &GameTouchController::ammoTouchClip);
    f.field("gameCompletePanel", &GameTouchController::gameCompletePanel);
}

void GameTouchController::start() { soundEffectPlayer = getComponent<AudioSource>(); }

void GameTouchController::checkAndPlaySelected(std::string_view tag) {
    for (const SoundRow& row : kSounds) {
        if (row.name != tag) continue;
        // Tests the field, not the name, so another name added for the success clip would silence
        // the level music too.
        if (row.clip == &GameTouchController::levelSuccessClip) stopLevelMusic(world());
        AudioSource* player = soundEffectPlayer.get();
        if (!player) player = getComponent<AudioSource>();   // a request before start (a hit on the first step)
        if (!player) return;
        // update watches this handle only, so a jingle requested before start must leave its
        // source here to be noticed.
        soundEffectPlayer = player;
        player->stop();
        // The clip stays on the source after the sound has ended; update recognises the outcome by
        // it.
        player->clip = this->*row.clip;
        player->play();
        return;
    }
}

void GameTouchController::update() {
    AudioSource* player = soundEffectPlayer.get();
    if (!player || !player->clip) return;
    // Both checks repeat every frame after the jingle ended; showing the panel again changes nothing.
    if (player->clip == levelSuccessClip && !player->isPlaying()) showResultPanel(1);
    if (player->clip == levelFailedClip && !player->isPlaying()) {
        auto* level = getComponent<PlayLogicScript>();
        int fruitsLeft = level ? level->resurrectorFruitCount : 0;
        // The events and the daily bonus level never offer a resurrection.
        if (fruitsLeft > 0 && !isEventOrBonusScene(world().activeSceneName())) {
            player->clip = nullptr;   // so that the offer is made once
            offerResurrection(fruitsLeft);
        } else {
            showResultPanel(0);
        }
    }
}

void GameTouchController::offerResurrection(int fruitsLeft) {
    AlertDailogScript* dialog = AlertDailogScript::on(world());
    if (!dialog) {
        // Without a dialog the player could never leave the level: treat it as declined.
        Log::error("GameTouchController: no alert dialog on \"Canvas\"; the resurrection offer is skipped");
        giveUp();
        return;
    }
    // Opened without the usual test for an open dialog: the offer must reach the player.
    Handle<GameTouchController> self(this);
    dialog->openDialog(
        "dialog", "You Are Dead. A Second Wing?",
        "Do you want to eat Resurrection Fruit and continue? \n You will keep all coins but your "
        "score will be reset. \n Resurrection Fruit Left: " +
            std::to_string(fruitsLeft),
        [self] {
            if (self) self->resurrect();
        },
        [self] {
            if (self) self->giveUp();
        });
}

void GameTouchController::showResultPanel(int levelSuccess) {
    settings::LevelSuccess.set(levelSuccess);
    if (GameObject* panel = gameCompletePanel.get()) panel->setActive(true);
}

void GameTouchController::giveUp() { showResultPanel(0); }

void GameTouchController::resurrect() {
    if (auto* level = getComponent<PlayLogicScript>()) level->resurrectBall();
}

}   // namespace tollivex
