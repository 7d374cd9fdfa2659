// The level's clock, shown as the time bar: counts `timeCounter` seconds down in steps of 0.05 s of game time.
//
// On the object tagged "GameController". It runs in the Time Attack chapters and in every event scene; the level
// controller disables it in the normal chapters before it starts, so it never counts there. When the time is up
// the failure jingle starts, "Time's Up.." shows, the ball takes fatal damage and the level music stops. The
// clock runs on scaled game time: the pause menu's time scale 0 holds it, the tutorial's 0.1 slows it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Image.h"

namespace tollivex {

class TimeCounterComponent : public platform::Component {
public:
    static constexpr float kStep = 0.05f;   // seconds taken off at each tick, and the wait between ticks
    static constexpr float kFatalDamage = 10000000000.0f;

    platform::Handle<platform::Image> timeBar;
    /// The level's full time in seconds.
    float timeCounter = 30;
    /// The object whose in-level controller plays the failure jingle.
    platform::Handle<platform::GameObject> deathSoundObj;
    /// The ball, set by the level controller; its health bar takes the fatal damage.
    platform::Handle<platform::GameObject> player;
    float timeLeft = 0;
    platform::RoutineHandle timeCoroutine;

    static void declareFields(platform::Fields<TimeCounterComponent>& f);

    /// Adds `time` seconds, never beyond the full time, and redraws.
    void RestoreTime(float time);
    /// Stops the countdown if one runs; does nothing otherwise.
    void EndCoroutine();
    /// In timed play ("GameMode" not 0) counts down again from the current time left. A countdown that is
    /// still running is replaced, never doubled.
    void restartCoroutine();
    float getTimeLeft() const { return timeLeft; }

    void start() override;

private:
    platform::Routine countdown();
    void redraw();
    void timeUp();
};

}   // namespace tollivex
