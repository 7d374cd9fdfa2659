/*
 * Keeps the health points of one object and turns them into bar fills and a colour. Acid, single
 * hits and the ticks of a burn meet in DamageHealth, which lowers currentHP, calls die once at
 * zero and then redraws. The redraw sets the health fill at once and starts a routine that lets
 * the damage trail sink down to it. Burn and trail each have one routine handle, and the old
 * routine is stopped before a new one starts, so two never run side by side.
 */
#include "play/CircleHealthbar.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/GameController.h"
#include "play/GameTouchController.h"
#include "play/SpawnEffect.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"

using namespace platform;

namespace tollivex {

void CircleHealthbar::declareFields(Fields<CircleHealthbar>& f) {
    f.field("healthbar", &CircleHealthbar::healthbar).field("dmgbar", &CircleHealthbar::dmgbar);
    f.field("blockbar", &CircleHealthbar::blockbar).field("maxHealth", &CircleHealthbar::maxHealth);
    f.field("isDead", &CircleHealthbar::isDead).field("maxHP", &CircleHealthbar::maxHP);
    f.field("currentHP", &CircleHealthbar::currentHP).field("multicolor", &CircleHealthbar::multicolor);
    f.field("deathSoundObj", &CircleHealthbar::deathSoundObj).field("acidDamage", &CircleHealthbar::acidDamage);
    f.field("dotType", &CircleHealthbar::dotType);
}

// Overwrites whatever currentHP held, so maxHP needs its final value before this runs.
void CircleHealthbar::start() {
    if (Image* bar = healthbar.get()) bar->setFillAmount(maxHealth);
    if (Image* bar = dmgbar.get()) bar->setFillAmount(maxHealth);
    // The block bar takes the rest of the circle: a maxHealth of 0.75 leaves it 0.25.
    if (Image* bar = blockbar.get()) bar->setFillAmount(1 - maxHealth);
    currentHP = maxHP;
}

void CircleHealthbar::update() {
    if (acidDamage > 0) DamageHealth(acidDamage * Time::deltaTime());
}

// The test keeps a maxHP of 0 from dividing by zero; the bar then reads empty.
float CircleHealthbar::getCurrentHealth() const { return maxHP > 0 ? currentHP / maxHP : 0.0f; }

void CircleHealthbar::DamageHealth(float dmg) {
    // Tested before subtracting, so currentHP never goes below 0; a hit of 10 on 10 points already
    // kills.
    if (currentHP - dmg <= 0) {
        currentHP = 0;
        // A ball that is already dead (acid or a burn finishing, a late hit) must not dissolve, block and
        // restart the failure jingle a second time: the jingle's end is what offers the resurrection.
        if (gameObject().name != "TurtleBoss" && !isDead) die();
    } else {
        currentHP -= dmg;
    }
    redraw();
}

void CircleHealthbar::RestoreHealth(float heal) {
    currentHP = std::min(maxHP, currentHP + heal);
    // Lets die run again at the next zero. Movement, collider and gravity stay off here;
    // PlayLogicScript::resurrectBall switches them back on.
    isDead = false;
    redraw();
}

void CircleHealthbar::redraw() {
    const float fill = getCurrentHealth();
    Image* bar = healthbar.get();
    if (bar) bar->setFillAmount(fill);
    stopRoutine(dmgImgCoroutine);
    if (bar && multicolor) {
        // With a maxHealth of 1, a fill of 0.14 is red, 0.39 yellow and 0.4 green.
        bar->color = fill < 0.15f * maxHealth ? kLowColor : fill < 0.4f * maxHealth ? kMiddleColor : kHighColor;
    }
    if (isActiveAndEnabled()) dmgImgCoroutine = startRoutine(dropTrail());
}

Routine CircleHealthbar::dropTrail() {
    Image* trail = dmgbar.get();
    Image* health = healthbar.get();
    if (!trail || !health) co_return;
    // After healing the trail jumps up to the health fill, and the loop below then ends on its
    // first test.
    if (health->fillAmount() > trail->fillAmount()) trail->setFillAmount(health->fillAmount());
    while (true) {
        // The widgets may go with the scene while this waits: look them up again.
        trail = dmgbar.get();
        health = healthbar.get();
        if (!trail || !health || health->fillAmount() >= trail->fillAmount()) co_return;
        co_await wait(kTrailInterval);
        // A loss of a quarter of the circle takes 42 ticks, as 0.25 ÷ 0.006 is 41.7.
        if ((trail = dmgbar.get())) trail->setFillAmount(trail->fillAmount() - kTrailStep);
    }
}

// The new routine reads dotType when it begins, so set that before calling.
void CircleHealthbar::setDotDamage(float rate, float interval, float duration) {
    stopRoutine(dotDamageCoroutine);
    dotDamageCoroutine = startRoutine(dotDamage(rate, interval, duration));
}

void CircleHealthbar::stopCaroutines() { stopRoutine(dotDamageCoroutine); }

// Single-precision on purpose: (0.8, 0.1, 5) leaves the remaining time just above 0 after 50 ticks, so a burn
// deals 51 hits, 40.8 points, as the game has always done.
Routine CircleHealthbar::dotDamage(float rate, float interval, float duration) {
    if (dotType == "flames") {
        if (ParticleSystem* fx = flames()) fx->play();
    }
    float remaining = duration;
    while (remaining > 0) {
        // Waiting comes first: the first hit lands one interval after the start.
        co_await wait(interval);
        remaining -= interval;
        DamageHealth(rate);
    }
    if (ParticleSystem* fx = flames()) fx->stop();
    dotType.clear();
}

ParticleSystem* CircleHealthbar::flames() const {
    const Transform& t = transform();
    // Child 2 exists only from three children on; an object with fewer has no flame.
    if (t.childCount() <= kFlameChild) return nullptr;
    return t.child(kFlameChild).gameObject().getComponentInChildren<ParticleSystem>(true);
}

// Death, in the game's order. Only the player's ball (the object with a movement) dissolves and ends the play.
void CircleHealthbar::die() {
    if (ParticleSystem* fx = flames()) fx->stop();
    // Otherwise update would go on hitting the dead ball and restarting its trail every frame.
    acidDamage = 0;
    isDead = true;
    if (auto* mover = getComponent<ballMovement>()) {
        if (ParticleSystem* dust = mover->rushDust.get()) dust->stop();
        mover->setEnabled(false);
        if (auto* collider = getComponent<SphereCollider>()) collider->setEnabled(false);
        // With its collider off, a ball still under gravity would drop through the floor while it
        // dissolves.
        if (auto* body = getComponent<Rigidbody>()) body->useGravity = false;
        if (auto* effect = getComponent<SpawnEffect>()) effect->dissolve();
        if (GameObject* controller = world().findWithTag("GameController")) {
            if (auto* blocker = controller->getComponent<GameController>()) {
                blocker->PreventClicking();
                blocker->FailSetting();
            }
        }
        stopCaroutines();
    }
    if (GameObject* controller = world().findWithTag("GameController")) {
        if (auto* timeBar = controller->getComponent<TimeCounterComponent>()) timeBar->EndCoroutine();
    }
    if (GameObject* sound = deathSoundObj.get()) {
        // GameTouchController::update waits for this clip to end before it offers a resurrection
        // or shows the result.
        if (auto* touch = sound->getComponent<GameTouchController>()) touch->checkAndPlaySelected("faillevel");
    }
    if (GameObject* music = world().findWithTag("gamemusic")) {
        if (auto* source = music->getComponent<AudioSource>()) source->stop();
    }
}

}   // namespace tollivex
