// The physics system in the frame, the static access behaviours use, and registration.
#include "platform/physics/Physics.h"

#include <cassert>

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Defined here because Collision.h only forward-declares GameObject. It dereferences other_, which
// tell() fills in before a collision callback runs, so a default-built Collision must not be asked
// for it.
Transform& Collision::transform() const { return other_->transform(); }

// ====================================================================================== the system =====

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<detail::PhysicsWorld>(world)) {}
// Defaulted here, where PhysicsWorld is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete impl_.
PhysicsSystem::~PhysicsSystem() = default;

// The World argument goes unused because impl_ was bound to its world at construction.
void PhysicsSystem::physicsStep(World&, float dt) { impl_->step(dt); }

// A level's gravity generator turns the world's gravity for that level only: each scene starts with the
// default, so the next level (or the menu) is not played on its side.
void PhysicsSystem::sceneLoading(World&, std::string_view) { impl_->setGravity(kDefaultGravity); }

Vec3 PhysicsSystem::gravity() const { return impl_->gravity(); }
// The value lasts until the next setGravity or scene load, since sceneLoading puts the default
// back. A level that wants its own gravity has to set it after loading has begun.
void PhysicsSystem::setGravity(Vec3 g) { impl_->setGravity(g); }

// The trailing nullptr is the list of all hits. Without a list the cast keeps only the nearest hit
// and shortens the ray as it finds closer ones.
bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, QueryTriggers triggers) {
    return impl_->raycast(origin, direction, maxDistance, hit, triggers, nullptr);
}

// The static Physics class has no counterpart for this batch call; callers reach it through
// Physics::system(). `from` and `to` must have the same length.
int PhysicsSystem::raycastSegments(const std::vector<Vec3>& from, const std::vector<Vec3>& to,
                                   std::vector<RaycastHit>& hits, QueryTriggers triggers) {
    return impl_->raycastSegments(from, to, hits, triggers);
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  QueryTriggers triggers) {
    std::vector<RaycastHit> all;
    // The returned bool is dropped because an empty vector says the same, and passing the list is
    // what makes the cast keep every hit and sort them.
    impl_->raycast(origin, direction, maxDistance, nullptr, triggers, &all);
    return all;
}

bool PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                               QueryTriggers triggers) {
    return impl_->sphereCast(origin, radius, direction, maxDistance, hit, triggers, nullptr);
}

std::vector<RaycastHit> PhysicsSystem::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                     QueryTriggers triggers) {
    std::vector<RaycastHit> all;
    impl_->sphereCast(origin, radius, direction, maxDistance, nullptr, triggers, &all);
    return all;
}

// Unlike RaycastHit, which holds handles, this returns raw pointers, so the list must not be kept
// past anything that may destroy a collider.
std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius, QueryTriggers triggers) {
    return impl_->overlapSphere(center, radius, triggers);
}

// The callbacks run before this returns and may change or destroy objects, so a caller looping
// over particles must check again what it still holds.
void PhysicsSystem::reportParticleHit(GameObject& emitter, Collider& collider) {
    impl_->reportParticleHit(emitter, collider);
}

int PhysicsSystem::bodyCount() const { return impl_->bodyCount(); }
int PhysicsSystem::colliderCount() const { return impl_->colliderCount(); }

// ================================================================================== static access =====

namespace {
// Every static call below except system() goes through here and needs an installed system. Code
// that may run without physics should test Physics::system() for null first.
PhysicsSystem& current() {
    PhysicsSystem* s = Physics::system();
    assert(s && "no physics in the current world: installPhysics was not called");
    return *s;
}
}   // namespace

// Null has two causes: no current world, or a world without physics. The lookup is repeated on
// each call, so a change of current world takes effect at the next one.
PhysicsSystem* Physics::system() {
    World* w = World::current();
    return w ? w->system<PhysicsSystem>() : nullptr;
}

Vec3 Physics::gravity() { return current().gravity(); }
void Physics::setGravity(Vec3 g) { current().setGravity(g); }

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, QueryTriggers triggers) {
    return current().raycast(origin, direction, maxDistance, hit, triggers);
}
std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers) {
    return current().raycastAll(origin, direction, maxDistance, triggers);
}
bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                         QueryTriggers triggers) {
    return current().sphereCast(origin, radius, direction, maxDistance, hit, triggers);
}
std::vector<RaycastHit> Physics::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               QueryTriggers triggers) {
    return current().sphereCastAll(origin, radius, direction, maxDistance, triggers);
}
std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, QueryTriggers triggers) {
    return current().overlapSphere(center, radius, triggers);
}
void Physics::reportParticleHit(GameObject& emitter, Collider& collider) {
    current().reportParticleHit(emitter, collider);
}

// =================================================================================== registration =====

void registerPhysicsComponents() {
    // Only the concrete shapes are registered: Collider itself is abstract, as its shape() is pure
    // virtual.
    auto& r = ComponentRegistry::instance();
    r.add<Rigidbody>("Rigidbody");
    r.add<SphereCollider>("SphereCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
}

PhysicsSystem& installPhysics(World& world) {
    // Looking before adding keeps a world at one PhysicsSystem, so bodies and gravity are not
    // split between two simulations.
    if (PhysicsSystem* existing = world.system<PhysicsSystem>()) return *existing;
    return world.addSystem<PhysicsSystem>(world);
}

}   // namespace platform
