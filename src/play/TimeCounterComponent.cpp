#include "play/TimeCounterComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "play/CircleHealthbar.h"
#include "play/GameTouchController.h"
#include "ui/FadingTextScript.h"
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr Color kRed{1, 0, 0};
constexpr float kNoticeSeconds = 2;
}   // namespace

void TimeCounterComponent::declareFields(Fields<TimeCounterComponent>& f) {
    f.field("timeBar", &TimeCounterComponent::timeBar).field("timeCounter", &TimeCounterComponent::timeCounter);
    f.field("deathSoundObj", &TimeCounterComponent::deathSoundObj).field("player", &TimeCounterComponent::player);
    f.field("timeLeft", &TimeCounterComponent::timeLeft);
}

void TimeCounterComponent::start() {
    timeLeft = timeCounter;
    timeCoroutine = startRoutine(countdown());
}

Routine TimeCounterComponent::countdown() {
    if (timeLeft <= 0) {
        timeUp();
        co_return;
    }
    while (true) {
        co_await wait(kStep);   // game time: the pause menu's time scale 0 holds the clock
        timeLeft -= kStep;
        redraw();
        if (timeLeft <= 0) {
            timeUp();
            co_return;
        }
    }
}

void TimeCounterComponent::redraw() {
    if (Image* bar = timeBar.get()) bar->setFillAmount(timeCounter > 0 ? timeLeft / timeCounter : 0.0f);
}

void TimeCounterComponent::RestoreTime(float time) {
    timeLeft = std::min(timeCounter, timeLeft + time);
    redraw();
}

void TimeCounterComponent::EndCoroutine() { stopRoutine(timeCoroutine); }

void TimeCounterComponent::restartCoroutine() {
    if (settings::GameMode.get() == 0) return;
    // Two countdowns would take the time off twice as fast.
    stopRoutine(timeCoroutine);
    timeCoroutine = startRoutine(countdown());
}

// The order is the game's: the jingle first, then the notice, then the death (which blocks the buttons and
// records the loss), then the music; the countdown is ended last, from inside itself.
void TimeCounterComponent::timeUp() {
    if (GameObject* sound = deathSoundObj.get()) {
        if (auto* touch = sound->getComponent<GameTouchController>()) touch->checkAndPlaySelected("faillevel");
    }
    if (auto* fading = getComponent<FadingTextScript>()) fading->showFadingText("Time's Up..", kNoticeSeconds, kRed);
    if (GameObject* ball = player.get()) {
        if (auto* health = ball->getComponent<CircleHealthbar>()) health->DamageHealth(kFatalDamage);
    }
    if (GameObject* music = world().findWithTag("gamemusic")) {
        if (auto* source = music->getComponent<AudioSource>()) source->stop();
    }
    EndCoroutine();
}

}   // namespace tollivex
