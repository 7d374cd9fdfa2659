// The physics service: world gravity, ray and sphere casts, particle hits, and the system that steps
// the simulation (Bullet underneath; no Bullet type appears in these headers).
//
// Game code makes a rigid body by adding Rigidbody and a collider to an object:
//
//     GameObject& ball = world.createObject("Player");
//     auto& rb = ball.addComponent<Rigidbody>();
//     ball.addComponent<SphereCollider>().radius = 0.5f;
//     rb.addForce({0, 0, 10});                                  // in fixedUpdate
//     if (Physics::raycast(pos, Vec3::down(), 0.6f)) ...        // grounded
//
// and reads contacts by overriding Component::onCollisionEnter/Stay/Exit and onTriggerEnter/Stay/Exit.
//
// Each fixed step (World::step phase 3, after every fixedUpdate) the system: pushes every pose that code
// changed (also through a parent) into the simulation, keeping velocities; applies drag; simulates; writes
// the poses of moving dynamic bodies back to their transforms; then reports contacts and triggers.
//
// Reporting. A pair is two colliders. Contacts are reported for touching solid pairs where one side is a
// dynamic body; triggers for overlaps of a trigger with any collider where one side has a rigid body
// (dynamic or kinematic). Each side is told through every component of its rigid body's object and, when
// the collider sits on another object (a compound child), of the collider's own object as well; enabled
// or not, as long as the object is active. Exits are
// told first, then enters and stays in the order the simulation found the pairs, so an object that leaves
// one platform for another in one step ends up on the second. Callbacks may move, deactivate or destroy
// anything: a pair whose collider was disabled meanwhile is no longer told, and that pair ends silently.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace detail {
class PhysicsWorld;
}

/// Whether a query sees trigger zones.
enum class QueryTriggers { Collide, Ignore };

constexpr float kQueryInfinity = std::numeric_limits<float>::infinity();

/// A query result. The handles read as empty once their component is gone.
struct RaycastHit {
    Vec3 point;           // where the ray (or the swept sphere) touched, world space
    Vec3 normal;          // surface normal at the point, towards the query's origin
    float distance = 0;   // along the direction from the origin
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;   // the collider's body, empty for static geometry
    /// The collider's object (not the body's: a compound child reports itself).
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

/// World gravity of a new world and of every scene as it loads.
constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

class PhysicsSystem final : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void physicsStep(World& world, float dt) override;
    /// Every scene load puts the world's gravity back to kDefaultGravity.
    void sceneLoading(World& world, std::string_view sceneName) override;

    /// World gravity in units per second², default (0, −9.81, 0). Bodies using gravity follow a change at
    /// once (sleeping ones wake).
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    /// The nearest collider along the ray within maxDistance. A collider that contains the origin is not
    /// hit. A zero direction hits nothing. `hit` may be null.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kQueryInfinity, RaycastHit* hit = nullptr,
                 QueryTriggers triggers = QueryTriggers::Collide);
    /// Many rays at once (a particle system's paths of one frame): the first collider on each segment
    /// from `from[i]` to `to[i]` (world space; a segment of no length meets nothing). `hits` is resized to the
    /// number of segments and holds each answer, with an empty collider where a segment meets nothing;
    /// returns how many met one. What code moved is taken in once for the whole batch.
    int raycastSegments(const std::vector<Vec3>& from, const std::vector<Vec3>& to, std::vector<RaycastHit>& hits,
                        QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kQueryInfinity,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    /// A sphere of `radius` swept from origin along direction. Colliders that already overlap the sphere
    /// at the origin are not hit.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kQueryInfinity,
                    RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kQueryInfinity,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping the sphere, in no particular order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, QueryTriggers triggers = QueryTriggers::Collide);

    /// For particle systems with collision: a particle of `emitter` hit `collider`. Tells
    /// onParticleCollision(emitter) at once to every component of the collider's rigid body's object and,
    /// if different, of the collider's own object (the same objects a contact would tell).
    void reportParticleHit(GameObject& emitter, Collider& collider);

    /// Number of simulated rigid bodies and colliders (tests, benchmarks).
    int bodyCount() const;
    int colliderCount() const;

    detail::PhysicsWorld& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorld> impl_;
};

/// Static access to the current world's physics, as behaviours expect it. Asserts when the current world
/// has no physics system (installPhysics was not called).
class Physics {
public:
    static Vec3 gravity();
    static void setGravity(Vec3 g);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kQueryInfinity, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kQueryInfinity,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kQueryInfinity,
                           RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = kQueryInfinity,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static void reportParticleHit(GameObject& emitter, Collider& collider);
    /// The current world's physics system, or nullptr.
    static PhysicsSystem* system();
};

/// Registers Rigidbody, SphereCollider, BoxCollider and CapsuleCollider with the component registry.
void registerPhysicsComponents();
/// Adds the physics system to `world` (once; a second call returns the existing one).
PhysicsSystem& installPhysics(World& world);

}   // namespace platform
