/*
 * Connects the four buttons of the mode screen to handlers and sets the bonus level's picture
 * once, at the start. A handler plays the click, stores the mode where one is chosen, and then
 * asks for the next scene. The settings are written before the load, so the next scene can read
 * the new choice.
 */
#include "events/GameModesScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"
#include "platform/widgets/Text.h"
#include "data/SettingsKeys.h"

namespace tollivex {

namespace {
// With mode 0 the map's sum gives 6 + 3 × 0 = 6; a leftover mode 1 would give 9.
constexpr int kEventsChapterIndex = 6;
}

void GameModesScript::declareFields(platform::Fields<GameModesScript>& f) {
    f.field("bonusLevel", &GameModesScript::bonusLevel).field("mainMenu", &GameModesScript::mainMenu);
    f.field("normalButton", &GameModesScript::normalButton).field("timeButton", &GameModesScript::timeButton);
    f.field("eventButton", &GameModesScript::eventButton);
    f.field("closedLevelSprite", &GameModesScript::closedLevelSprite);
    f.field("openedLevelSprite", &GameModesScript::openedLevelSprite);
}

void GameModesScript::start() {
    // Without the audio object the handle stays empty, and click() then plays nothing.
    if (platform::GameObject* audio = world().find("AudioController"))
        Audio = audio->getComponent<platform::AudioSource>();
    if (mainMenu) mainMenu->onClick.addListener(*this, [this] { gotoMenu(); });
    if (normalButton) normalButton->onClick.addListener(*this, [this] { normalMode(); });
    if (timeButton) timeButton->onClick.addListener(*this, [this] { timeMode(); });
    if (eventButton) eventButton->onClick.addListener(*this, [this] { gotoEvents(); });
    if (!bonusLevel) return;
    // The value 1 alone gives the opened picture; any other stored value gives the closed one.
    bonusLevel->sprite = settings::Can_Play_Daily_level.get() == 1 ? openedLevelSprite : closedLevelSprite;
    if (bonusLevel->transform().childCount() > 0) {
        // The caption's colour follows the picture just set, white on closed and black on opened,
        // so this must come after the sprite is assigned.
        if (auto* caption = bonusLevel->transform().child(0).gameObject().getComponent<platform::Text>())
            caption->color =
                bonusLevel->sprite == closedLevelSprite ? platform::Color::white() : platform::Color::black();
    }
}

void GameModesScript::click() {
    if (Audio) Audio->play();
}

void GameModesScript::gotoMenu() {
    click();
    world().loadScene("mainpage");
}

void GameModesScript::normalMode() {
    click();
    settings::GameMode.set(0);
    world().loadScene("chapters");
}

void GameModesScript::timeMode() {
    click();
    settings::GameMode.set(1);
    world().loadScene("chapters");
}

void GameModesScript::gotoEvents() {
    click();
    // Mode 0 first, so the map's "index + 3 × mode" lands on the events also after time-attack play.
    settings::GameMode.set(0);
    settings::SelectedChapterIndex.set(kEventsChapterIndex);
    world().loadScene("levels");
}

}   // namespace tollivex
