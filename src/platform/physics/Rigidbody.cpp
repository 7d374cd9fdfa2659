// Rigidbody: what game code asks of a body goes straight to the simulation when the body is simulated,
// and is held on the component while it is not (an inactive object, a world without physics).
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Null when the world has no PhysicsSystem; onEnable then adds nothing.
detail::PhysicsWorld* physicsOf(World& world) {
    auto* system = world.system<PhysicsSystem>();
    return system ? &system->impl() : nullptr;
}

Vec3 clampLength(Vec3 v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

// The floor keeps the Impulse division in addForce finite: with mass 0, an impulse of 2 changes
// the speed by 2 / 0.001 = 2000.
float effectiveMass(float mass) { return std::max(1e-3f, mass); }
}   // namespace

void Rigidbody::onEnable() {
    if (detail::PhysicsWorld* w = physicsOf(world())) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (link_.world) link_.world->removeBody(*this);
}

Rigidbody::~Rigidbody() {
    // Covers a body that is destroyed while still linked to a physics world.
    if (link_.world) link_.world->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
    if (link_.world) {
        // A linked body can still have no simulated counterpart; the held value answers then too.
        if (btRigidBody* b = link_.world->simulated(*this)) return detail::fromBt(b->getLinearVelocity());
    }
    return heldVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (link_.world) {
        if (btRigidBody* b = link_.world->simulated(*this)) {
            if (isKinematic) return;   // a kinematic body moves only as code moves its transform
            // The product is per axis, so an axis whose linear factor is 0 gets no velocity: (3,
            // 4, 5) with factor (1, 0, 1) becomes (3, 0, 5). Bullet's setter does not apply the
            // factor itself.
            b->setLinearVelocity(detail::toBt(v) * b->getLinearFactor());
            // Bullet does not move a sleeping body, so the new velocity would have no effect
            // without this.
            b->activate(true);
            return;
        }
    }
    heldVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    if (link_.world) {
        if (btRigidBody* b = link_.world->simulated(*this)) return detail::fromBt(b->getAngularVelocity());
    }
    return heldAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    // Clamped before the branch, so the held value obeys the limit as well.
    w = clampLength(w, maxAngularVelocity);
    if (link_.world) {
        if (btRigidBody* b = link_.world->simulated(*this)) {
            if (isKinematic) return;
            b->setAngularVelocity(detail::toBt(w) * b->getAngularFactor());
            b->activate(true);
            return;
        }
    }
    heldAngularVelocity_ = w;
}

// Force and Acceleration add up in the held fields even while the body is simulated. The other two
// modes change the velocity at once: an impulse of 6 on mass 2 adds 3.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            heldForce_ += force;
            break;
        case ForceMode::Acceleration:
            heldAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            setVelocity(velocity() + force / effectiveMass(mass));
            return;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            return;
    }
    wakeUp();
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            heldTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            heldAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse: {
            btRigidBody* b = link_.world ? link_.world->simulated(*this) : nullptr;
            if (!b) return;   // the body's inertia is not known before it is simulated
            // World-space inverse inertia times the angular impulse gives the change in spin; the
            // sum then passes through the clamp and the angular factor.
            setAngularVelocity(angularVelocity() +
                               detail::fromBt(b->getInvInertiaTensorWorld() * detail::toBt(torque)));
            return;
        }
        case ForceMode::VelocityChange:
            setAngularVelocity(angularVelocity() + torque);
            return;
    }
    wakeUp();
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setPosition(Vec3 p) { transform().setPosition(p); }
void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }

bool Rigidbody::isSleeping() const {
    if (!link_.world) return false;
    btRigidBody* b = link_.world->simulated(*this);
    // Kinematic bodies and bodies that are not simulated never count as sleeping.
    return b && !isKinematic && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (!link_.world) return;
    if (btRigidBody* b = link_.world->simulated(*this); b && !isKinematic) b->activate(true);
}

void Rigidbody::sleep() {
    if (!link_.world) return;
    if (btRigidBody* b = link_.world->simulated(*this); b && !isKinematic) {
        // Motion is cleared first, so a later wakeUp does not resume the old velocity.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

}   // namespace platform
