// Colliders: the shapes that touch, block, and mark trigger zones.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it in the hierarchy (several
// colliders under one body form a compound body); without one it is static level geometry that code may
// still move through its transform. Shapes follow the object's world scale. A trigger collider does not
// block: it reports overlaps (onTriggerEnter/Stay/Exit) with colliders where one side has a rigid body.
// Disabling a collider, or deactivating or destroying its object, ends its pairs without an exit call.
//
// Field changes (center, size, radius, isTrigger...) are picked up at the next physics step; a move by code
// at the next step or query.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Rigidbody;
namespace detail {
struct ShapeRec;
class PhysicsWorld;
}   // namespace detail

enum class ColliderKind { Sphere, Box, Capsule };

/// The geometry a collider describes, in its object's local units (before scale).
struct ColliderShape {
    ColliderKind kind = ColliderKind::Sphere;
    Vec3 center;
    Vec3 size = Vec3::one();   // box
    float radius = 0.5f;       // sphere, capsule
    float height = 2.0f;       // capsule, end to end
    int direction = 1;         // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    /// Offset of the shape's centre in the object's local space.
    Vec3 center;
    bool isTrigger = false;

    /// The Rigidbody this collider moves with, nullptr for static geometry (resolved at the last sync).
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    /// The fields every collider shares ("center", "isTrigger"), for the shapes' declareFields.
    template <class T, class F>
    static void declareCommon(F& f) {
        f.field("center", static_cast<Vec3 T::*>(&Collider::center));
        f.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    }

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

private:
    friend class detail::PhysicsWorld;
    // Simulation bookkeeping; a copy from a template starts unlinked.
    struct Link {
        detail::ShapeRec* rec = nullptr;
        detail::PhysicsWorld* world = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    Link link_;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    template <class F>
    static void declareFields(F& f) {
        declareCommon<SphereCollider>(f);
        f.field("radius", &SphereCollider::radius);
    }
};

class BoxCollider final : public Collider {
public:
    Vec3 size = Vec3::one();
    ColliderShape shape() const override;
    template <class F>
    static void declareFields(F& f) {
        declareCommon<BoxCollider>(f);
        f.field("size", &BoxCollider::size);
    }
};

/// A capsule along one local axis; `height` is end to end and never less than the diameter.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;   // 0 x, 1 y, 2 z
    ColliderShape shape() const override;
    template <class F>
    static void declareFields(F& f) {
        declareCommon<CapsuleCollider>(f);
        f.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
        f.field("direction", &CapsuleCollider::direction);
    }
};

}   // namespace platform
