// The health of the player's ball (and of the turtle boss), shown as a circular bar with a trailing damage fill.
//
// Damage comes at once (DamageHealth), per frame (acidDamage points a second) or over time (setDotDamage).
// Reaching 0 kills the ball: it dissolves, its movement, collider and gravity switch off, the in-level buttons
// are blocked, the loss is recorded, the countdown stops, the failure jingle plays and the level music stops.
// Any healing brings it back to life. The object named "TurtleBoss" stays at 0 without dying. The ball's child
// at position 2 is its flame effect, shown while a "flames" burn runs. Sequences run on scaled game time.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Image.h"

namespace platform {
class ParticleSystem;
}

namespace tollivex {

class CircleHealthbar : public platform::Component {
public:
    static constexpr platform::Color kLowColor{1, 0, 0};
    static constexpr platform::Color kMiddleColor{1, 0.92156863f, 0.015686275f};
    static constexpr platform::Color kHighColor{0.15294118f, 0.8666667f, 0.29411766f};   // 39, 221, 75
    static constexpr float kTrailStep = 0.006f;      // fill taken off the damage trail per tick
    static constexpr float kTrailInterval = 0.01f;   // seconds between ticks: 0.6 of the circle a second
    static constexpr int kFlameChild = 2;

    platform::Handle<platform::Image> healthbar;
    platform::Handle<platform::Image> dmgbar;
    platform::Handle<platform::Image> blockbar;
    /// Fill amount of a full bar: the start of the health and trail fills and the reference of the colours.
    float maxHealth = 1;
    bool isDead = false;
    float maxHP = 100;
    float currentHP = 100;
    platform::RoutineHandle dotDamageCoroutine;
    platform::RoutineHandle dmgImgCoroutine;
    bool multicolor = false;
    /// The object whose in-level controller plays the failure jingle (the "GameController" object).
    platform::Handle<platform::GameObject> deathSoundObj;
    /// Points lost per second while above 0.
    float acidDamage = 0;
    /// The kind of the running damage over time; "flames" shows the flame effect.
    std::string dotType;

    static void declareFields(platform::Fields<CircleHealthbar>& f);

    /// Takes `dmg` points; at 0 or below the ball dies (once: a dead ball does not die again).
    void DamageHealth(float dmg);
    /// Adds `heal` points up to maxHP and brings a dead ball back to life.
    void RestoreHealth(float heal);
    /// Replaces any running damage over time: `rate` points every `interval` seconds for `duration` seconds.
    void setDotDamage(float rate, float interval, float duration);
    /// Cancels the running damage over time; the flame effect and dotType stay as they are.
    void stopCaroutines();
    /// Health as a fill amount, currentHP ÷ maxHP (0 to 1).
    float getCurrentHealth() const;

    void start() override;
    void update() override;

private:
    void redraw();
    void die();
    platform::Routine dropTrail();
    platform::Routine dotDamage(float rate, float interval, float duration);
    platform::ParticleSystem* flames() const;
};

}   // namespace tollivex
