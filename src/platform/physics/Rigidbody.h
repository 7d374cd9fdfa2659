// A rigid body: the simulated mass that the colliders on its object and below it move with.
//
// Fields are read at every physics step, so game code may change them at any time. Velocities and forces
// act on the simulation at once when the body is simulated; on an inactive object they are kept and take
// effect when it becomes active. Anything the game does to a body (a force, a velocity, a teleport, a
// field change) wakes it, so pushed bodies never stay asleep.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

namespace detail {
struct BodyRec;
class PhysicsWorld;
}   // namespace detail

enum class ForceMode {
    Force,            // mass × distance / s², spread over the next step: Δv = F / m × Δt
    Acceleration,     // distance / s², spread over the next step, mass ignored: Δv = a × Δt
    Impulse,          // mass × distance / s, at once: Δv = J / m
    VelocityChange,   // distance / s, at once, mass ignored: Δv = v
};

/// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
constexpr int kNone = 0;
constexpr int kFreezePositionX = 1 << 1;
constexpr int kFreezePositionY = 1 << 2;
constexpr int kFreezePositionZ = 1 << 3;
constexpr int kFreezeRotationX = 1 << 4;
constexpr int kFreezeRotationY = 1 << 5;
constexpr int kFreezeRotationZ = 1 << 6;
constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
}   // namespace RigidbodyConstraints

class Rigidbody final : public Component {
public:
    float mass = 1.0f;   // kg; values at or below 0 count as a tiny mass
    /// Linear drag d: each step v ← v × max(0, 1 − d × Δt).
    float drag = 0.0f;
    /// Angular drag, applied to the angular velocity the same way.
    float angularDrag = 0.05f;
    /// Largest angular speed in radians per second.
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    /// Moved only by code (its transform); pushes dynamic bodies, is not pushed. A move by code is a
    /// teleport that gives it no velocity: what rests on it rides along only when parented to it.
    bool isKinematic = false;
    bool freezeRotation = false;   // same as constraints with kFreezeRotation
    int constraints = RigidbodyConstraints::kNone;

    template <class F>
    static void declareFields(F& f) {
        f.field("mass", &Rigidbody::mass).field("drag", &Rigidbody::drag);
        f.field("angularDrag", &Rigidbody::angularDrag).field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
        f.field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic);
        f.field("freezeRotation", &Rigidbody::freezeRotation).field("constraints", &Rigidbody::constraints);
    }

    /// World-space velocity in units per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// World-space angular velocity in radians per second.
    Vec3 angularVelocity() const;
    /// Clamped to maxAngularVelocity.
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque about the centre (the object's origin), same modes as addForce. An Impulse needs the body's
    /// inertia and is ignored while the body is not simulated.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// The body's world pose: its object's transform.
    Vec3 position() const;
    Quat rotation() const;
    /// Teleports the body (moves its transform); velocities are kept.
    void setPosition(Vec3 p);
    void setRotation(Quat q);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

private:
    friend class detail::PhysicsWorld;
    struct Link {
        detail::BodyRec* rec = nullptr;
        detail::PhysicsWorld* world = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    Link link_;
    // Held while the body is not simulated; handed to the simulation when it starts.
    Vec3 heldVelocity_;
    Vec3 heldAngularVelocity_;
    Vec3 heldForce_;   // force (Force mode) to integrate at the next step
    Vec3 heldTorque_;
    Vec3 heldAcceleration_;   // Acceleration mode, mass ignored
    Vec3 heldAngularAcceleration_;
};

}   // namespace platform
