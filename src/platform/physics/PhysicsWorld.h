// Private to the physics module: the Bullet world behind PhysicsSystem and the records that tie
// components to Bullet objects. Nothing outside src/platform/physics includes this header.
//
// Records live in pools owned by PhysicsWorld; a component points at its record while it is registered
// (onEnable to onDisable) and the record points back. Freed slots bump a generation so that reports taken
// before a callback can tell that their collider went away during it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Physics.h"

namespace platform::detail {

struct BodyRec;

/// Collision filter groups: which kinds of objects may pair at all.
enum FilterGroup : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kKinematicSolid = 1 << 2,
    kBodyTrigger = 1 << 3,   // a trigger that moves with a rigid body
    kDynamicSolid = 1 << 4,
};

enum ObjectRole : int { kRoleBody = 1, kRoleShape = 2 };

/// The scaled shape as simulated, for containment and distance tests.
struct ScaledShape {
    ColliderKind kind = ColliderKind::Sphere;
    btVector3 half{0, 0, 0};   // box half extents
    btScalar radius = 0;       // sphere, capsule
    btScalar halfLine = 0;     // capsule: half length of the inner segment
    int axis = 1;
};

struct ShapeRec {
    Collider* component = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool live = false;
    BodyRec* owner = nullptr;   // nullptr: static geometry
    bool placed = false;        // attached to an owner or added to the world as static
    bool trigger = false;
    ColliderShape desc;
    Vec3 scale = Vec3::one();
    ScaledShape scaled;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;   // static colliders and triggers; solids of a body have none
    btTransform local = btTransform::getIdentity();   // shape pose in the owner body's frame
    std::uint64_t stamp = 0;    // transform chain stamp at the last sync (up to the owner's object when owned)
    int staticIndex = -1;       // position in PhysicsWorld::statics_
    bool queued = false;        // in the dirty list
};

struct BodySettings {
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = 0;
    bool operator==(const BodySettings&) const = default;
};

struct BodyRec {
    Rigidbody* component = nullptr;
    std::uint32_t slot = 0;
    bool live = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ShapeRec*> solids;     // compound child order
    std::vector<ShapeRec*> triggers;
    BodySettings settings;
    Vec3 scale = Vec3::one();
    std::uint64_t stamp = 0;
    bool rebuild = true;
    bool queued = false;
    int bodyIndex = -1;                // position in PhysicsWorld::bodies_
};

/// A reported pair of colliders, keyed by their slots.
struct PairState {
    std::uint32_t slotA, genA, slotB, genB;
    std::uint64_t lastSeen;
    bool trigger;
};

/// An event waiting to be told, taken before any callback runs.
struct PairEvent {
    enum Kind : std::uint8_t { Enter, Stay, Exit } kind;
    bool trigger;
    std::uint32_t slotA, genA, slotB, genB;   // A is body0 of the manifold (its point of view in points_)
    std::uint32_t firstPoint, pointCount;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    // --- registration, from the components' lifecycle --------------------------------------------------
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);

    // --- the step --------------------------------------------------------------------------------------
    /// Resolves owners and rebuilds bodies changed since the last flush. Cheap when nothing changed.
    void flush() {
        if (dirty_) flushNow();
    }
    void step(float dt);

    // --- bodies ----------------------------------------------------------------------------------------
    btRigidBody* simulated(const Rigidbody& rb);
    void wake(BodyRec& b);

    // --- queries ---------------------------------------------------------------------------------------
    bool raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                 std::vector<RaycastHit>* all);
    bool sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                    std::vector<RaycastHit>* all);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, QueryTriggers q);
    void reportParticleHit(GameObject& emitter, Collider& collider);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const;

    /// The collider behind a Bullet object and a compound child index (-1 when not compound).
    ShapeRec* shapeOf(const btCollisionObject* object, int childIndex) const;
    /// World pose of a collider's shape as simulated.
    btTransform shapeWorld(const ShapeRec& s) const;

private:
    void flushNow();
    ShapeRec* allocShape();
    void freeShape(ShapeRec* s);
    BodyRec* allocBody();
    BodyRec* findOwner(const Collider& c) const;
    void queueShape(ShapeRec* s);
    void queueBody(BodyRec* b);
    void detachShape(ShapeRec* s);
    void attachShape(ShapeRec* s, BodyRec* owner);
    void buildShape(ShapeRec& s);
    void placeStatic(ShapeRec& s);
    void rebuildBody(BodyRec& b);
    void removeBodyFromWorld(BodyRec& b);
    void applySettings(BodyRec& b);
    void placeBodyTriggers(BodyRec& b);
    void wakeAround(const btCollisionObject& object);

    void syncFromTransforms();
    void applyDrag(float dt);
    void writeBack();
    void collectPairs();
    void tellPairs();
    void tell(const PairEvent& e, bool asA);
    bool valid(std::uint32_t slot, std::uint32_t gen) const {
        return slot < shapes_.size() && shapes_[slot]->live && shapes_[slot]->generation == gen;
    }

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    Vec3 gravity_{0, -9.81f, 0};

    std::vector<std::unique_ptr<ShapeRec>> shapes_;
    std::vector<std::uint32_t> freeShapes_;
    std::vector<std::unique_ptr<BodyRec>> bodyPool_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<BodyRec*> bodies_;       // live bodies
    std::vector<ShapeRec*> statics_;     // live static colliders
    std::vector<ShapeRec*> dirtyShapes_;
    std::vector<BodyRec*> dirtyBodies_;
    bool dirty_ = false;
    bool flushing_ = false;

    std::vector<PairState> pairs_;
    std::unordered_map<std::uint64_t, std::uint32_t> pairIndex_;
    std::vector<PairEvent> events_;
    std::vector<PairEvent> exits_;
    std::vector<ContactPoint> points_;
    std::uint64_t stepCount_ = 0;
};

/// Bullet and engine vectors.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

/// A stamp of a transform and its parents' versions up to (not including) `stop`; it changes whenever code
/// changes a pose on that chain or the chain itself. `reached` tells whether `stop` was met.
std::uint64_t chainStamp(const Transform& t, const Transform* stop = nullptr, bool* reached = nullptr);

} // namespace platform::detail
