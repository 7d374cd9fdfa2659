#include "platform/fx/ParticleSystem.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/fx/FxSystem.h"

namespace platform {

namespace {
constexpr float kMinimumDuration = 0.05f;
constexpr Vec3 kGravity{0, -9.81f, 0};
}   // namespace

void ParticleSystem::declareFields(Fields<ParticleSystem>& f) {
    f.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("shape", &ParticleSystem::shape)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .field("endColor", &ParticleSystem::endColor)
        .field("endSize", &ParticleSystem::endSize)
        .field("additive", &ParticleSystem::additive)
        .field("colliderForce", &ParticleSystem::colliderForce);
}

// ============================================================================================== playing =====

void ParticleSystem::play() {
    reseed();
    run_.playing = true;
    run_.emitting = true;
    run_.time = 0;
    run_.emitCarry = 0;
    emitBurst();
}

void ParticleSystem::stop() {
    run_.playing = false;
    run_.emitting = false;
    run_.time = 0;
    run_.emitCarry = 0;
}

void ParticleSystem::stopAndClear() {
    stop();
    clear();
}

void ParticleSystem::clear() { run_.particles.clear(); }

void ParticleSystem::onEnable() {
    FxSystem::of(world()).enlist(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { stopAndClear(); }

float ParticleSystem::cycleLength() const { return std::max(duration, kMinimumDuration); }

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform().transformPoint(p.position) : p.position;
}

// ============================================================================================= emission =====

// splitmix64: tiny, fast, and good enough for where a spark starts.
float ParticleSystem::nextRandom() {
    std::uint64_t z = (run_.random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::reseed() { run_.random = Random::next(); }

void ParticleSystem::emitBurst() {
    if (emissionEnabled && burstCount > 0) emit(burstCount);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(run_.particles.size()) < maxParticles; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    if (!(startLifetime > 0)) return;
    // A uniform direction on the unit sphere.
    auto anyDirection = [this] {
        float z = 2 * nextRandom() - 1;
        float phi = 2 * kPi * nextRandom();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vec3{r * std::cos(phi), r * std::sin(phi), z};
    };
    Vec3 position, direction;
    switch (shape) {
        case ParticleShape::Sphere: {
            direction = anyDirection();
            position = direction * (shapeRadius * std::cbrt(nextRandom()));   // uniform in the ball's volume
            break;
        }
        case ParticleShape::Cone: {
            // A point on the base disc; its direction leans outwards in proportion to its distance from the axis,
            // reaching the cone's half-angle at the rim.
            float rho = std::sqrt(nextRandom());
            float phi = 2 * kPi * nextRandom();
            float lean = rho * std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
            position = Vec3{std::cos(phi), std::sin(phi), 0} * (rho * shapeRadius);
            direction = Vec3{std::cos(phi) * std::sin(lean), std::sin(phi) * std::sin(lean), std::cos(lean)};
            break;
        }
        case ParticleShape::Point:
            direction = anyDirection();
            break;
    }
    Particle p;
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(position);
        p.velocity = transform().transformDirection(direction) * startSpeed;
    } else {
        p.position = position;
        p.velocity = direction * startSpeed;
    }
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    run_.particles.push_back(p);
}

void ParticleSystem::advanceEmission(float dt) {
    const float cycle = cycleLength();
    // A looping system handed many cycles at once (a direct call with a long dt) only needs the last two:
    // earlier particles would be dead or over the limit anyway, and the loop stays bounded.
    if (loop && dt > 2 * cycle) dt = std::fmod(dt, cycle) + cycle;
    const float rate = emissionEnabled ? std::max(rateOverTime, 0.0f) : 0.0f;
    while (dt > 0) {
        // Decide "reaches the end" before adding: time + (cycle − time) may round to just below cycle, which
        // would drop the rest of the frame's time on the floor.
        const float toEnd = std::max(cycle - run_.time, 0.0f);   // 0 when duration was shortened mid-cycle
        const bool reachesEnd = dt >= toEnd;
        const float step = reachesEnd ? toEnd : dt;
        run_.emitCarry += rate * step;
        int due = static_cast<int>(run_.emitCarry);
        run_.emitCarry -= static_cast<float>(due);
        emit(due);
        dt -= step;
        if (!reachesEnd) {
            run_.time += step;
            break;
        }
        if (!loop) {
            run_.emitting = false;
            run_.time = cycle;
            return;
        }
        run_.time = 0;
        emitBurst();
    }
}

// ============================================================================================ simulation =====

// Ages and moves every particle; with a collision hook each one's path of this frame is cast, and a particle
// that meets a collider ends there. Order is kept (oldest first), which the renderer relies on for sorting.
void ParticleSystem::age(float dt, const ParticleCollisionHook* collisions) {
    Vec3 gravity = kGravity * gravityModifier;
    if (simulationSpace == SimulationSpace::Local) gravity = transform().inverseTransformDirection(gravity);
    std::vector<Handle<Component>> hit;
    // The emitter's pose, composed once for all of its particles: the same arithmetic transformPoint does
    // for each, without walking the parents again per particle.
    const bool local = simulationSpace == SimulationSpace::Local;
    const Vec3 origin = local ? transform().position() : Vec3{};
    const Quat turn = local ? transform().rotation() : Quat::identity();
    const Vec3 scale = local ? transform().lossyScale() : Vec3::one();
    auto toWorld = [&](const Particle& q) {
        return local ? origin + turn * Vec3::scale(scale, q.position) : q.position;
    };
    std::vector<Vec3> pushes;   // by hit collider: the summed push of its particles, world space
    auto& list = run_.particles;
    const bool batched = collisions && collisions->castAll;
    // A hit collider is told once; the pushes of all its particles add up.
    auto noteHit = [&](Component* collider, Vec3 travel) {
        Handle<Component> c(collider);
        auto at = std::find(hit.begin(), hit.end(), c);
        if (at == hit.end()) {
            hit.push_back(c);
            pushes.push_back({});
            at = hit.end() - 1;
        }
        if (colliderForce != 0 && travel.magnitude() > 0) {
            pushes[static_cast<std::size_t>(at - hit.begin())] += travel.normalized() * colliderForce;
        }
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Particle p = list[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        Vec3 from = collisions ? toWorld(p) : Vec3{};
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (batched) {
            run_.pathStarts.push_back(from);
            run_.pathEnds.push_back(toWorld(p));
        } else if (collisions) {
            ParticleHit h;
            if (collisions->cast(from, toWorld(p), h) && h.collider) {
                noteHit(h.collider, toWorld(p) - from);
                continue;
            }
        }
        list[kept++] = p;
    }
    if (batched && kept > 0) {
        // The paths of the survivors, cast together; those that met a collider end there, order kept.
        collisions->castAll(run_.pathStarts, run_.pathEnds, run_.pathHits);
        std::size_t still = 0;
        for (std::size_t i = 0; i < kept; ++i) {
            if (Component* collider = run_.pathHits[i].collider) {
                noteHit(collider, run_.pathEnds[i] - run_.pathStarts[i]);
                continue;
            }
            list[still++] = list[i];
        }
        kept = still;
    }
    run_.pathStarts.clear();
    run_.pathEnds.clear();
    run_.pathHits.clear();
    list.resize(kept);
    // Reports come last and once per collider: a handler may stop, clear or destroy this very system.
    Handle<GameObject> self(&gameObject());
    for (std::size_t i = 0; i < hit.size(); ++i) {
        if (!self) break;
        Component* collider = hit[i].get();
        if (!collider) continue;
        if (collisions->push && pushes[i] != Vec3::zero()) collisions->push(*collider, pushes[i]);
        if ((collider = hit[i].get())) collisions->report(*self, *collider);
    }
}

void ParticleSystem::simulate(float dt, const ParticleCollisionHook* collisions) {
    if (!(dt > 0)) return;
    const bool colliding = collisionEnabled && collisions && collisions->cast && collisions->report;
    age(dt, colliding ? collisions : nullptr);
    if (isEmitting()) advanceEmission(dt);
    // A one-shot cycle that is over ends its play when its last particle is gone.
    if (run_.playing && !run_.emitting && run_.particles.empty()) stop();
}

}   // namespace platform
