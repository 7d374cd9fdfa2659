/*
 * Two separate paths share this component: fixedUpdate pursues the target and keeps the animator's
 * attack flag up to date, while onTriggerEnter handles shots striking the boss. CircleHealthbar
 * serves both, on the target to tell whether it is dead and on this object as the boss's own
 * health.
 */
#include "objects/TurtleAIScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "objects/Chasing.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "play/CircleHealthbar.h"

namespace tollivex {

using namespace platform;

namespace {
constexpr float kStopInView = 1.0f;
constexpr float kStopAlways = 1.3f;
}   // namespace

void TurtleAIScript::declareFields(Fields<TurtleAIScript>& f) {
    f.field("bonusReward", &TurtleAIScript::bonusReward)
        .field("lifebar", &TurtleAIScript::lifebar)
        .field("redstar", &TurtleAIScript::redstar)
        .field("AItarget", &TurtleAIScript::AItarget)
        .field("vertical", &TurtleAIScript::vertical)
        .field("speed", &TurtleAIScript::speed)
        .field("speedRate", &TurtleAIScript::speedRate)
        .field("viewDistance", &TurtleAIScript::viewDistance)
        .field("isEvent", &TurtleAIScript::isEvent)
        .field("distance", &TurtleAIScript::distance);
}

void TurtleAIScript::start() {
    turtleAnimator = getComponent<Animator>();
    if (!AItarget) targetCoroutine = startRoutine(chasing::searchForPlayer(AItarget));
    if (isEvent) speedCoroutine = startRoutine(chasing::speedUp(speed, speedRate));
}

void TurtleAIScript::fixedUpdate() {
    GameObject* target = AItarget.get();
    // Looked up each step because the target can change; a target without a health bar counts as
    // alive.
    const CircleHealthbar* health = target ? target->getComponent<CircleHealthbar>() : nullptr;
    if (!target || (health && health->isDead)) {
        // With nobody left to attack the flag is cleared, so the attack animation does not run on.
        setAttack(false);
        return;
    }
    distance = chasing::chaseDistance(transform(), target->transform());
    float stopAt;
    // With viewDistance 10, a target at 6 is chased down to kStopInView and one at 12 leaves by
    // the last branch, as a negative viewDistance does.
    if (viewDistance > 0 && distance <= viewDistance) {
        stopAt = kStopInView;
    } else if (viewDistance == 0) {
        stopAt = kStopAlways;
    } else {
        return;   // out of view: the flag keeps its last value, so a turtle that was attacking goes on
    }
    if (distance > stopAt) {
        chasing::stepTowards(transform(), target->transform(), distance, speed, Time::deltaTime(), vertical);
        setAttack(false);
    } else {
        // Within the stop distance the turtle stands and attacks; once the target moves beyond it,
        // the next step chases and clears the flag.
        setAttack(true);
    }
}

void TurtleAIScript::onTriggerEnter(Collider& other) {
    GameObject& shot = other.gameObject();
    // The two isBeingDestroyed tests keep one shot from counting twice, and further shots from
    // repeating the death of a boss already on its way out.
    if (!shot.compareTag("laserammo") || gameObject().name != "TurtleBoss" || shot.isBeingDestroyed() ||
        gameObject().isBeingDestroyed()) {
        return;
    }
    // The place and facing are copied before the shot is destroyed, since the hit effect needs
    // them afterwards.
    Vec3 at = shot.transform().position();
    Quat facing = shot.transform().rotation();
    world().destroy(shot);
    if (GameObject* star = redstar.get()) world().instantiate(*star, at, facing);
    auto* health = getComponent<CircleHealthbar>();
    if (health) health->DamageHealth(kShotDamage);
    if (auto* sound = getComponent<AudioSource>()) sound->play();
    // Read after the damage, so the shot that brings health to 0 or below also ends the boss. A
    // boss without a health bar still takes the effect and sound but does not die here.
    if (health && health->currentHP <= 0) {
        world().destroy(gameObject());
        if (GameObject* reward = bonusReward.get()) reward->setActive(true);
        if (GameObject* bar = lifebar.get()) bar->setActive(false);
    }
}

void TurtleAIScript::setAttack(bool attacking) {
    if (Animator* animator = turtleAnimator.get()) animator->setBool("isAttack", attacking);
}

}   // namespace tollivex
