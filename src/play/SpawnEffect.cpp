#include "play/SpawnEffect.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Renderer.h"

using namespace platform;

namespace tollivex {

namespace {
ParticleSystem* particlesOfChild(const Transform& t, int index) {
    if (t.childCount() <= index) return nullptr;
    return t.child(index).gameObject().getComponentInChildren<ParticleSystem>(true);
}
}   // namespace

void SpawnEffect::declareFields(Fields<SpawnEffect>& f) {
    f.field("spawnEffectTime", &SpawnEffect::spawnEffectTime).field("fadeIn", &SpawnEffect::fadeIn);
    f.field("psRespawn", &SpawnEffect::psRespawn).field("psdissolve", &SpawnEffect::psdissolve);
    f.field("timer", &SpawnEffect::timer).field("_renderer", &SpawnEffect::_renderer);
    f.field("spawnMaterial", &SpawnEffect::spawnMaterial).field("deadMaterial", &SpawnEffect::deadMaterial);
}

void SpawnEffect::findParts() {
    shaderProperty = Material::propertyToId(kCutoffProperty);
    if (!_renderer) {
        _renderer = getComponent<MeshRenderer>();
        if (!_renderer) _renderer = getComponentInChildren<MeshRenderer>(true);
    }
    if (!psRespawn) psRespawn = particlesOfChild(transform(), 0);
    if (!psdissolve) psdissolve = particlesOfChild(transform(), 1);
}

void SpawnEffect::start() {
    findParts();
    if (ParticleSystem* ps = psRespawn.get()) ps->duration = spawnEffectTime;
    appear();
}

void SpawnEffect::appear() {
    findParts();   // resurrection may come before this component's start
    if (MeshRenderer* r = _renderer.get()) r->setMaterial(spawnMaterial);
    if (ParticleSystem* ps = psRespawn.get()) ps->play();
    timer = 0;
    appearCoroutine = startRoutine(animate(Direction::Up, 2, false));
}

void SpawnEffect::disappear() {
    findParts();
    if (ParticleSystem* ps = psRespawn.get()) ps->play();
    disappearCoroutine = startRoutine(animate(Direction::Down, 2, true));
}

void SpawnEffect::dissolve() {
    findParts();
    if (MeshRenderer* r = _renderer.get()) r->setMaterial(deadMaterial);
    if (ParticleSystem* ps = psdissolve.get()) ps->play();
    timer = 0;
    dissolveCoroutine = startRoutine(animate(Direction::Up, 4, false));
}

// One step per frame: the timer moves by a multiple of the last frame's scaled time, so a paused game (dt 0)
// holds the effect where it is. The end test comes before each step, so a disappear from a timer of 0 hides
// the ball without writing the curve at all.
Routine SpawnEffect::animate(Direction direction, float rate, bool hideAtEnd) {
    while (direction == Direction::Up ? timer < kTimerEnd : timer > 0) {
        const float dt = Time::deltaTime();
        timer += (direction == Direction::Up ? rate : -rate) * dt;
        writeCutoff();
        co_await wait(dt);
    }
    if (hideAtEnd) {
        if (MeshRenderer* r = _renderer.get()) r->setEnabled(false);
    }
}

void SpawnEffect::writeCutoff() {
    MeshRenderer* r = _renderer.get();
    if (!r) return;
    const float t = spawnEffectTime > 0 ? mathf::clamp01(timer / spawnEffectTime) : 1.0f;
    r->material().setFloat(shaderProperty, fadeIn.evaluate(t));
}

}   // namespace tollivex
