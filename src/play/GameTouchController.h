// The sound-effect player of a level and the watch over its two jingles.
//
// Every pickup, hit and jingle is played by name through checkAndPlaySelected. When the success jingle has
// ended the win is recorded and the result panel shows; when the failure jingle has ended a chapter level
// offers a resurrection while fruits remain, otherwise the loss is recorded and the panel shows.
// Sits on the object tagged "GameController" with PlayLogicScript and GameController.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class GameTouchController : public platform::Component {
public:
    std::shared_ptr<platform::AudioClip> eatFruitClip;
    std::shared_ptr<platform::AudioClip> arrowHitClip;
    std::shared_ptr<platform::AudioClip> spikeHitClip;
    std::shared_ptr<platform::AudioClip> coinPickupClip;
    std::shared_ptr<platform::AudioClip> diamondPickupClip;
    std::shared_ptr<platform::AudioClip> hourGlassClip;
    std::shared_ptr<platform::AudioClip> levelFailedClip;
    std::shared_ptr<platform::AudioClip> levelSuccessClip;
    std::shared_ptr<platform::AudioClip> checkPointClip;
    std::shared_ptr<platform::AudioClip> ammoTouchClip;
    platform::Handle<platform::GameObject> gameCompletePanel;    // the result panel, inactive during play
    platform::Handle<platform::AudioSource> soundEffectPlayer;   // this object's own source, taken at start

    static void declareFields(platform::Fields<GameTouchController>& f);

    /// Plays the clip named `tag` from the start on the effect player, cutting off what it played.
    /// "successlevel" stops the level music first. Names are case-sensitive; an unknown name does nothing.
    void checkAndPlaySelected(std::string_view tag);
    /// The player declined the resurrection: "LevelSuccess" = 0 and the result panel shows.
    void giveUp();
    /// The player accepted the resurrection: the level controller brings the ball back.
    void resurrect();

    void start() override;
    void update() override;

private:
    void showResultPanel(int levelSuccess);
    void offerResurrection(int fruitsLeft);
};

}   // namespace tollivex
