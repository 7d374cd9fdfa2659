// What a contact callback learns about the other side of a touching pair.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, in world space.
struct ContactPoint {
    Vec3 point;             // midway between the two surfaces
    Vec3 normal;            // unit, from the other side towards the side being told
    float separation = 0;   // negative while the surfaces overlap
};

/// A contact as seen by one side. The references and the contact list are valid only during the callback;
/// keep a Handle to hold on to anything beyond it.
struct Collision {
    /// The other side's object: its rigid body's object, or the collider's own object when it has no body.
    GameObject& gameObject() const { return *other_; }
    Transform& transform() const;
    /// The other side's collider that was touched (a child of a compound body may be named "Body").
    Collider& collider() const { return *otherCollider_; }
    /// The other side's rigid body, nullptr for static geometry.
    Rigidbody* rigidbody() const { return otherBody_; }
    /// This side's collider that was touched.
    Collider& thisCollider() const { return *thisCollider_; }

    /// Contact points of this step; empty in onCollisionExit.
    std::span<const ContactPoint> contacts;
    /// This side's velocity minus the other side's as they went into the step, before the contact was
    /// resolved: how fast they met (zero for static sides).
    Vec3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }

    GameObject* other_ = nullptr;
    Collider* otherCollider_ = nullptr;
    Rigidbody* otherBody_ = nullptr;
    Collider* thisCollider_ = nullptr;
};

}   // namespace platform
