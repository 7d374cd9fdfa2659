/*
 * The finger going down does the work: it plays the click, then loads a scene or opens a dialog,
 * while the release only clears Pressed. The lock is read from the picture on the button. A locked
 * button answers only when no dialog is open yet.
 */
#include "results/LevelsJoyButton.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "data/LevelName.h"
#include "platform/core/World.h"
#include "platform/widgets/Image.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"
#include "data/SettingsKeys.h"

namespace tollivex {

void LevelsJoyButton::declareFields(platform::Fields<LevelsJoyButton>& f) {
    f.field("Pressed", &LevelsJoyButton::Pressed).field("BonusBtn", &LevelsJoyButton::BonusBtn);
    f.field("lockedSprite", &LevelsJoyButton::lockedSprite);
}

void LevelsJoyButton::onPointerDown(const platform::PointerEvent&) {
    Pressed = true;
    playClickSound(world());
    auto* image = getComponent<platform::Image>();
    // Compares sprite pointers, so lockedSprite must be the very sprite object the Image shows;
    // without an Image or a lockedSprite the button counts as open.
    bool locked = image && lockedSprite && image->sprite == lockedSprite;
    if (!locked) {
        if (BonusBtn) {
            settings::Can_Play_Daily_level.set(0);
            world().loadScene(LevelName::bonus().sceneName());
        } else {
            world().loadScene(gameObject().name);
        }
        return;
    }
    if (AlertDailogScript::isOpen(world())) return;   // one message at a time
    bool bonus = gameObject().name == "DailyBonusLevel";
    auto* dialog = AlertDailogScript::on(world(), bonus ? "Canvas" : "LevelsCanvas");
    if (!dialog) return;
    if (bonus) {
        dialog->openDialog("info", "You Can't", "You Have Already Played Daily Bonus Level. Come Back Tomorrow");
    } else {
        dialog->openDialog("info", "Locked", "Complete Previous Level First.");
    }
}

void LevelsJoyButton::onPointerUp(const platform::PointerEvent&) { Pressed = false; }

}   // namespace tollivex
