/*
 * Connects colliders to the physics world and describes their geometry to it. Enabling adds a
 * collider if the world has a PhysicsSystem; disabling and destruction remove it through link_,
 * and do nothing while link_ names no world. Each shape() copies the fields its kind uses into a
 * ColliderShape.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
detail::PhysicsWorld* physicsOf(World& world) {
    auto* system = world.system<PhysicsSystem>();
    return system ? &system->impl() : nullptr;
}
}   // namespace

Rigidbody* Collider::attachedRigidbody() const {
    if (!link_.rec) return nullptr;
    // The record is fetched from link_ after this call, so the owner reported is the one that
    // holds once flush() has run.
    link_.world->flush();
    detail::ShapeRec* s = link_.rec;
    return s->owner ? s->owner->component : nullptr;
}

void Collider::onEnable() {
    if (detail::PhysicsWorld* w = physicsOf(world())) w->addCollider(*this);
}

void Collider::onDisable() {
    if (link_.world) link_.world->removeCollider(*this);
}

Collider::~Collider() {
    if (link_.world) link_.world->removeCollider(*this);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}   // namespace platform
