/*
 * Plays a particle system either without a break or in equal on and off spells, chosen once in
 * start() by fullBlower. Without a particle system on the object nothing is started.
 */
#include "objects/ParticleTimerScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/fx/ParticleSystem.h"

namespace tollivex {

using namespace platform;

void ParticleTimerScript::declareFields(Fields<ParticleTimerScript>& f) {
    f.field("timer", &ParticleTimerScript::timer).field("fullBlower", &ParticleTimerScript::fullBlower);
}

void ParticleTimerScript::start() {
    particleSystemm = getComponent<ParticleSystem>();
    ParticleSystem* particles = particleSystemm.get();
    if (!particles) return;
    if (fullBlower) {
        particles->play();
        return;
    }
    timerCoroutine = startRoutine(onAndOff());
}

Routine ParticleTimerScript::onAndOff() {
    while (true) {
        // The handle is resolved again after each wait, since the particle system may have gone
        // meanwhile. A timer of 3 gives a cycle of 6 seconds.
        if (ParticleSystem* p = particleSystemm.get()) p->play();
        co_await wait(timer);
        if (ParticleSystem* p = particleSystemm.get()) p->stop();
        co_await wait(timer);
    }
}

}   // namespace tollivex
