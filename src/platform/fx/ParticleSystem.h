// Particle systems: emitters of short-lived points (dust, flames, sparks, a blower's stream).
//
// Playing. play() starts a cycle of `duration` seconds from time 0: the burst is emitted at once and
// `rateOverTime` particles per second follow. A looping system starts a new cycle (and a new burst) at the end
// of each; a system that does not loop stops emitting after one cycle. stop() stops emitting at once; the
// particles already out live on until their lifetime ends. clear() removes them.
//
// isPlaying() is true from play() until stop(), and for a system that does not loop it stays true after its
// cycle until its last particle has died (then it stops by itself). Right after stop() it is false even while
// particles are still alive: "start the dust if it is not playing" must start it again at once. isAlive()
// tells whether anything is still out or emitting.
//
// Time. Particles move on the scaled frame time (frame phase 7): a time scale of 0 freezes them. The random
// draws (positions within the shape, directions) come from a stream of this system's own, seeded from the
// game's one Random at every play(): the game's stream is touched only by play() calls, which the game's
// logic makes, never by how many particles a frame happened to emit; the same seed and inputs replay the
// same game and the same particles.
//
// Space. In Local simulation space particle positions are in the emitter's frame and follow it (scaled with
// it when drawn); in World space they are world positions and stay where they were emitted.
//
// Collision. With collisionEnabled, a particle whose path in a frame crosses a collider dies there and the
// collider's object is told onParticleCollision(emitter) — once per emitter and collider per frame, however
// many particles hit. The query comes from the physics layer through FxSystem::setCollisionHook; without a
// hook particles pass through everything.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

/// Where new particles appear and which way they go.
enum class ParticleShape {
    Sphere,   // anywhere inside a sphere of `shapeRadius`, moving outwards from its centre
    Cone,     // from a disc of `shapeRadius` across the emitter's forward axis, within `shapeAngle` of it
    Point,    // from the emitter's position, in any direction
};
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<ParticleShape, const char*> kNames[] = {
        {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"}, {ParticleShape::Point, "Point"}};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::pair<SimulationSpace, const char*> kNames[] = {{SimulationSpace::Local, "Local"},
                                                                         {SimulationSpace::World, "World"}};
};

/// The answer of a particle collision query: where a path met a collider, and which one.
struct ParticleHit {
    Vec3 point;
    Component* collider = nullptr;   // the collider component hit; valid during the call that returned it
};

/// The physics side of particle collision, installed by whoever wires physics into the world (FxSystem::
/// setCollisionHook), so that effects have no link dependency on physics.
struct ParticleCollisionHook {
    /// The first solid collider on the segment from `from` to `to` (world space), if any.
    std::function<bool(Vec3 from, Vec3 to, ParticleHit& hit)> cast;
    /// Tells the hit collider's side which emitter hit it (Physics::reportParticleHit).
    std::function<void(GameObject& emitter, Component& collider)> report;
    /// Optional: `cast` for every segment `from[i]` → `to[i]` in one call, the answers in `hits[i]` (a null
    /// collider for none). A system's particles of a frame go through it together when it is set.
    std::function<void(const std::vector<Vec3>& from, const std::vector<Vec3>& to, std::vector<ParticleHit>& hits)>
        castAll;
    /// Gives the hit collider's rigid body an impulse (world space); may be left empty.
    std::function<void(Component& collider, Vec3 impulse)> push;
};

/// One live particle, in the system's simulation space.
struct Particle {
    Vec3 position;
    Vec3 velocity;   // units per second
    Color color;
    float size = 1;
    float age = 0;   // seconds since emission
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    // --- main module (content field names in brackets where they differ) ----------------------------------
    float duration = 5;   // seconds of one cycle; values below 0.05 count as 0.05
    bool loop = true;
    bool playOnAwake = true;   // plays whenever it becomes active and enabled (coming to life, reactivated)
    float startLifetime = 5;   // seconds a particle lives
    float startSpeed = 5;      // units per second along the shape's direction
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;   // multiple of (0, −9.81, 0) added to every particle's velocity
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;   // emission beyond this many live particles is dropped

    // --- emission ---------------------------------------------------------------------------------------
    bool emissionEnabled = true;   // off: nothing is emitted, playing or not
    float rateOverTime = 10;       // particles per second of system time
    int burstCount = 0;            // particles emitted at the start of every cycle

    // --- shape ------------------------------------------------------------------------------------------
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;   // units
    float shapeAngle = 25;   // cone half-angle, degrees

    // --- collision --------------------------------------------------------------------------------------
    bool collisionEnabled = false;
    /// With collision: the push each particle gives the rigid body of the collider it hits, an impulse
    /// (mass × units per second) along the particle's direction of travel. 0 pushes nothing; a blower's
    /// air stream pushes the ball only while its particles fly.
    float colliderForce = 0;

    // --- look (drawing only; the simulation never reads these) -----------------------------------------
    Color endColor{1, 1, 1, 1};   // multiplies a particle's colour at the end of its life, from none at birth
    float endSize = 1;            // multiplies its size at the end of its life, the same way
    bool additive = false;        // adds light (sparks, flames, glows) instead of covering what is behind

    static void declareFields(Fields<ParticleSystem>& f);

    /// Starts a new cycle from time 0 (also when already playing); living particles stay.
    void play();
    /// Stops emitting; living particles die out on their own.
    void stop();
    /// Stops emitting and removes every particle.
    void stopAndClear();
    /// Removes every particle; emission goes on if playing.
    void clear();

    /// See the file comment: emitting, or a finished one-shot cycle whose particles are still alive.
    bool isPlaying() const { return run_.playing; }
    bool isEmitting() const { return run_.playing && run_.emitting; }
    /// Emitting or with live particles.
    bool isAlive() const { return isEmitting() || !run_.particles.empty(); }
    /// Seconds into the current cycle, 0 to duration; 0 once the system is no longer playing.
    float time() const { return run_.time; }
    int particleCount() const { return static_cast<int>(run_.particles.size()); }
    /// Live particles in simulation space, oldest first. Valid until the next play/simulate/emit/clear.
    const std::vector<Particle>& particles() const { return run_.particles; }
    /// A particle position in world space, whatever the simulation space.
    Vec3 worldPosition(const Particle& p) const;

    /// Emits `count` particles now (playing or not), as a burst would.
    void emit(int count);
    /// Advances by `dt` seconds of scaled time: ages, moves, collides (when enabled and `collisions` can
    /// cast) and retires particles, then emits. FxSystem calls it in frame phase 7 for every active, enabled
    /// system with its hook; tests may call it directly.
    void simulate(float dt, const ParticleCollisionHook* collisions = nullptr);

    /// Plays when the object comes to life or is activated again, if playOnAwake.
    void onEnable() override;
    /// An effect switched off (its object deactivated or the component disabled) stops and shows nothing.
    void onDisable() override;

private:
    /// The running state. Copies (of a template's system) start afresh: settings only, no particles.
    struct RunState {
        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }
        std::vector<Particle> particles;
        std::uint64_t random = 0;   // splitmix64 state of this system's own stream
        float time = 0;
        float emitCarry = 0;   // the fraction of a particle rateOverTime owes
        bool playing = false;
        bool emitting = false;
        bool listed = false;   // in FxSystem's list of systems to advance
        // A frame's paths for a batched collision cast, kept to reuse their memory.
        std::vector<Vec3> pathStarts, pathEnds;
        std::vector<ParticleHit> pathHits;
    };
    float nextRandom();   // uniform in [0, 1)
    void reseed();
    void spawnOne();
    void emitBurst();
    float cycleLength() const;
    void age(float dt, const ParticleCollisionHook* collisions);
    void advanceEmission(float dt);

    RunState run_;
    friend class FxSystem;
};

}   // namespace platform
