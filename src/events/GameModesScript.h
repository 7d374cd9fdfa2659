// The mode selection screen ("gamemode"): writes the chosen mode into the settings store and loads the map,
// and shows whether today's bonus level can still be played. The bonus button itself is a LevelsJoyButton.
#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class GameModesScript : public platform::Component {
public:
    platform::Handle<platform::Image> bonusLevel;   // its first child carries the caption
    platform::Handle<platform::Button> mainMenu, normalButton, timeButton, eventButton;
    std::shared_ptr<platform::Sprite> closedLevelSprite, openedLevelSprite;
    platform::Handle<platform::AudioSource> Audio;   // the click, from the object "AudioController"

    static void declareFields(platform::Fields<GameModesScript>& f);

    void gotoMenu();
    void normalMode();
    void timeMode();
    void gotoEvents();

    void start() override;

private:
    void click();
};

}   // namespace tollivex
