/*
 * Runs the options screen: start connects the buttons and paints their state from the stored
 * settings, and a press then stores the new value, applies it and ends in confirm, which plays the
 * click. The switches go through toggle, which flips the picture and returns the value to store,
 * so start has to paint them before the first press. Camera speed and master volume work the other
 * way round: they are stored first, then read back and redrawn. Sound and music reach their kept
 * sources by tag, and a missing source is skipped.
 */
#include "ui/OptionScript.h"
#include "platform/fx/RenderSettings.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "data/SettingsKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/widgets/Image.h"

namespace tollivex {

using platform::AudioSource;
using platform::Button;

namespace {

const platform::Color kChosenSpeed{42 / 255.0f, 168 / 255.0f, 42 / 255.0f, 1};

// Searches the world afresh at each call, so no pointer is held between presses. The result is
// null when no object carries the tag or the object has no AudioSource, so callers must test it.
AudioSource* keptSource(platform::World& world, const char* tag) {
    platform::GameObject* g = world.findWithTag(tag);
    return g ? g->getComponent<AudioSource>() : nullptr;
}

platform::Image* imageOf(Button* button) { return button ? button->getComponent<platform::Image>() : nullptr; }

}   // namespace

void OptionScript::declareFields(platform::Fields<OptionScript>& f) {
    f.field("checkedSprite", &OptionScript::checkedSprite).field("emptySprite", &OptionScript::emptySprite);
    f.field("musicBtn", &OptionScript::musicBtn).field("soundBtn", &OptionScript::soundBtn);
    f.field("menuBtn", &OptionScript::menuBtn).field("tutorialBtn", &OptionScript::tutorialBtn);
    f.field("slowBtn", &OptionScript::slowBtn).field("normalBtn", &OptionScript::normalBtn);
    f.field("fastBtn", &OptionScript::fastBtn).field("audioo", &OptionScript::audioo);
    f.field("fineLookBtn", &OptionScript::fineLookBtn);
    f.field("fullScreenBtn", &OptionScript::fullScreenBtn).field("volumeDownBtn", &OptionScript::volumeDownBtn);
    f.field("volumeUpBtn", &OptionScript::volumeUpBtn).field("volumeText", &OptionScript::volumeText);
}

void OptionScript::start() {
    // 1. The kept click.
    audioo = world().findWithTag("audioplayer");
    // 2. The buttons.
    platform::Handle<OptionScript> self(this);
    // The listeners hold their own copy of the handle, not a reference to the local one, which is
    // gone when start returns. If the component no longer exists when a press arrives, the handle
    // tests empty and the press does nothing.
    auto bind = [this, &self](platform::Handle<Button>& b, void (OptionScript::*op)()) {
        if (b)
            b->onClick.addListener(*this, [self, op] {
                if (self) (self.get()->*op)();
            });
    };
    bind(soundBtn, &OptionScript::openCloseSound);
    bind(musicBtn, &OptionScript::openCloseMusic);
    bind(tutorialBtn, &OptionScript::openCloseTutorial);
    bind(menuBtn, &OptionScript::gotoMainMenu);
    bind(fullScreenBtn, &OptionScript::openCloseFullScreen);
    bind(fineLookBtn, &OptionScript::openCloseFineLook);
    const platform::Handle<Button>* speeds[] = {&slowBtn, &normalBtn, &fastBtn};
    // Steps count from 1 as setCameraSpeed expects, so step 1 takes speeds[0], the slow button.
    for (int step = 1; step <= 3; ++step) {
        if (Button* b = speeds[step - 1]->get())
            b->onClick.addListener(*this, [self, step] {
                if (self) self->setCameraSpeed(step);
            });
    }
    if (Button* b = volumeDownBtn.get())
        b->onClick.addListener(*this, [self] {
            if (self) self->changeVolume(-1);
        });
    if (Button* b = volumeUpBtn.get())
        b->onClick.addListener(*this, [self] {
            if (self) self->changeVolume(1);
        });
    // 3-4. The switches and the speed as stored.
    showSwitch(soundBtn.get(), settings::soundVolume.get() == 1);
    showSwitch(musicBtn.get(), settings::musicVolume.get() == 1);
    showSwitch(tutorialBtn.get(), settings::showTutorial.get() == 1);
    showSwitch(fullScreenBtn.get(), settings::fullScreen.get() == 1);
    // Any stored value other than "low" shows as on.
    showSwitch(fineLookBtn.get(), settings::graphicsQuality.get() != "low");
    markCameraSpeed();
    showVolume();
}

// ========================================================================================== switches =====

void OptionScript::showSwitch(Button* button, bool on) {
    if (platform::Image* image = imageOf(button)) image->sprite = on ? checkedSprite : emptySprite;
}

int OptionScript::toggle(Button* button) {
    platform::Image* image = imageOf(button);
    // Only the checked sprite counts as on. A button whose picture is empty or is some other
    // sprite reads as off, so a press switches it on.
    const bool wasOn = image && image->sprite && image->sprite == checkedSprite;
    showSwitch(button, !wasOn);
    return wasOn ? 0 : 1;
}

void OptionScript::openCloseSound() {
    const int on = toggle(soundBtn.get());
    // Stored before confirm runs, because confirm reads this setting to decide whether to click.
    settings::soundVolume.set(on);
    // The screen's own source follows the switch; so does the kept click, so the next click is heard (or not)
    // already here and not only from the main menu on.
    if (auto* own = getComponent<AudioSource>()) own->volume = static_cast<float>(on);
    if (AudioSource* click = keptSource(world(), "audioplayer")) click->mute = on == 0;
    confirm();
}

void OptionScript::openCloseMusic() {
    const int on = toggle(musicBtn.get());
    settings::musicVolume.set(on);
    if (AudioSource* music = keptSource(world(), "menuplayer")) {
        // Volume is written as well as mute because the main menu sets the volume from the store:
        // music that arrived here with volume 0 would stay silent if it were only unmuted.
        music->volume = static_cast<float>(on);
        music->mute = on == 0;
    }
    confirm();
}

void OptionScript::openCloseTutorial() {
    settings::showTutorial.set(toggle(tutorialBtn.get()));
    confirm();
}

void OptionScript::openCloseFullScreen() {
    const int on = toggle(fullScreenBtn.get());
    settings::fullScreen.set(on);
    // The switch and the store follow the press; the outcome of the request is not looked at here.
    platform::Application::requestFullscreen(on == 1);
    confirm();
}

void OptionScript::openCloseFineLook() {
    const int on = toggle(fineLookBtn.get());
    settings::graphicsQuality.set(on ? "high" : "low");
    platform::RenderSettings::quality = on ? platform::RenderQuality::High : platform::RenderQuality::Low;
    confirm();
}

// ============================================================================== camera speed and volume =====

void OptionScript::setCameraSpeed(int type) {
    // The check guards the array index: step 3 reads kCameraSpeeds[2], which is 160, while 0 or 4
    // would read outside the array.
    if (type >= 1 && type <= 3) {
        settings::cameraSpeed.set(kCameraSpeeds[type - 1]);
        markCameraSpeed();
    }
    confirm();
}

void OptionScript::markCameraSpeed() {
    // Speeds are matched by exact value: a stored 120 colours the normal label and turns the other
    // two white. A value that is none of the three leaves every label white.
    const int stored = settings::cameraSpeed.get();
    const platform::Handle<Button>* speeds[] = {&slowBtn, &normalBtn, &fastBtn};
    for (int i = 0; i < 3; ++i) {
        Button* b = speeds[i]->get();
        auto* label = b ? b->gameObject().getComponentInChildren<platform::Text>(true) : nullptr;
        if (label) label->color = stored == kCameraSpeeds[i] ? kChosenSpeed : platform::Color::white();
    }
}

int OptionScript::masterVolumePercent() {
    // Presence is tested first, so an absent key gives 100 whatever get() would return. Stored
    // values out of range are pulled in: 130 reads as 100 and -5 as 0.
    return settings::masterVolume.present() ? std::clamp(settings::masterVolume.get(), 0, 100) : 100;
}

void OptionScript::applyMasterVolume(platform::World& world) {
    // Dividing by a float matters: 70 gives 0.7, where whole-number division would give 0 for
    // everything below 100.
    platform::AudioMixer::of(world).masterVolume = masterVolumePercent() / 100.0f;
}

void OptionScript::changeVolume(int steps) {
    // Steps from the clamped reading and clamps again: 95 and one step up makes 105, held at 100,
    // and the next step down gives 90. It is stored first because the two calls below read the
    // store.
    settings::masterVolume.set(std::clamp(masterVolumePercent() + steps * kVolumeStep, 0, 100));
    applyMasterVolume(world());
    showVolume();
    confirm();
}

void OptionScript::showVolume() {
    if (platform::Text* t = volumeText.get()) t->text = std::to_string(masterVolumePercent()) + "%";
}

// ============================================================================================ leaving =====

void OptionScript::gotoMainMenu() {
    // The kept sources live on after this scene, so their mute is matched to the store once more
    // before leaving. This comes ahead of confirm, which plays the click.
    if (AudioSource* click = keptSource(world(), "audioplayer")) click->mute = settings::soundVolume.get() == 0;
    if (AudioSource* music = keptSource(world(), "menuplayer")) music->mute = settings::musicVolume.get() == 0;
    confirm();
    world().loadScene("mainpage");
}

void OptionScript::confirm() {
    // audioo is empty when no object carried the "audioplayer" tag at start; presses then make no
    // sound but still take effect.
    if (!audioo || settings::soundVolume.get() == 0) return;
    if (auto* source = audioo->getComponent<AudioSource>()) source->play();
}

}   // namespace tollivex
