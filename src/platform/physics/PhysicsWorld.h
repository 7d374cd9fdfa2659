// Private to the physics module: the Bullet world behind PhysicsSystem and the records that tie
// components to Bullet objects. Nothing outside src/platform/physics includes this header; game code
// never sees a Bullet type.
//
// Records live in pools owned by PhysicsWorld; a component points at its record while it is registered
// (onEnable to onDisable) and the record points back. Freed slots bump a generation so that reports taken
// before a callback can tell that their collider went away during it.
//
// Who simulates what:
//   - a Rigidbody is one btRigidBody; its solid colliders (on its object and below, up to the next body)
//     are its shape: the one shape itself when it sits at the body's origin, else a compound;
//   - a trigger collider of a body is a btCollisionObject of its own that follows the body;
//   - a collider without a body is a static btCollisionObject, moved only when code moves its transform.
// Gravity, forces and drag are integrated here (Bullet's own gravity and damping stay at zero) so that the
// drag rule v ← v·max(0, 1 − d·Δt) holds exactly. Code that moves a transform teleports its body (a
// kinematic one gets no velocity from it). A trigger sphere over a sphere is decided by the distance of
// the centres, without a Bullet contact manifold; every other pair goes through Bullet's narrow phase.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Physics.h"

namespace platform::detail {

struct BodyRec;

template <class T>
struct InPlaceDelete {
    void operator()(T* p) const { p->~T(); }
};
/// Owns an object whose storage belongs to a SlotStorage: destroying it leaves the storage.
template <class T>
using InPlace = std::unique_ptr<T, InPlaceDelete<T>>;

/// One T per slot, kept in blocks: the Bullet objects of neighbouring slots sit together in memory, as
/// they would in a hand-written Bullet program, instead of among the game objects made alongside them.
template <class T>
class SlotStorage {
public:
    template <class... Args>
    InPlace<T> make(std::uint32_t slot, Args&&... args) {
        const std::size_t block = slot / kBlock;
        while (blocks_.size() <= block) blocks_.push_back(std::make_unique<Cell[]>(kBlock));
        void* at = blocks_[block][slot % kBlock].bytes;
        return InPlace<T>(new (at) T(std::forward<Args>(args)...));
    }

private:
    static constexpr std::size_t kBlock = 64;
    struct Cell {
        alignas(16) unsigned char bytes[sizeof(T)];
    };
    std::vector<std::unique_ptr<Cell[]>> blocks_;
};

/// Collision filter groups: which kinds of objects may pair at all.
enum FilterGroup : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kKinematicSolid = 1 << 2,
    kBodyTrigger = 1 << 3,   // a trigger that moves with a rigid body
    kDynamicSolid = 1 << 4,
    kQuery = 1 << 5,   // ray and shape queries: every object accepts them
    kAllGroups = kStaticSolid | kStaticTrigger | kKinematicSolid | kBodyTrigger | kDynamicSolid,
    kTriggerGroups = kStaticTrigger | kBodyTrigger,
};

/// What a Bullet object's user pointer is (kept in its user index).
enum ObjectRole : int { kRoleBody = 1, kRoleShape = 2 };

/// The scaled shape as simulated, for containment and distance tests.
struct ScaledShape {
    ColliderKind kind = ColliderKind::Sphere;
    btVector3 half{0, 0, 0};   // box half extents
    btScalar radius = 0;       // sphere, capsule
    btScalar halfLine = 0;     // capsule: half length of the inner segment
    int axis = 1;
    bool operator==(const ScaledShape& o) const {
        return kind == o.kind && half == o.half && radius == o.radius && halfLine == o.halfLine && axis == o.axis;
    }
};

struct ScaledShapeHash {
    std::size_t operator()(const ScaledShape& s) const;
};

/// What telling a pair needs of a collider, packed by slot so that reports touch little memory.
struct ShapeHot {
    std::uint32_t generation = 0;
    bool live = false;
    bool trigger = false;
    Collider* component = nullptr;
    BodyRec* owner = nullptr;
    GameObject* primary = nullptr;     // told first: the body's object, or the collider's own
    GameObject* secondary = nullptr;   // the collider's own object when it is not the body's, else null
    // The engine's own components among the recipients (the collider, the body): they have no handlers,
    // and recognising them by address spares a load of each from memory for every report.
    const Component* silentCollider = nullptr;
    const Component* silentBody = nullptr;
};

/// Open-addressing map from a pair key to its index in PhysicsWorld::pairs_.
class PairTable {
public:
    /// The index stored for `key`, or inserts `value` and returns it; `inserted` tells which.
    std::uint32_t findOrInsert(std::uint64_t key, std::uint32_t value, bool& inserted);
    void set(std::uint64_t key, std::uint32_t value);
    void erase(std::uint64_t key);

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    struct Entry {
        std::uint64_t key = kEmpty;
        std::uint32_t value = 0;
    };
    std::size_t home(std::uint64_t key) const;
    void grow();
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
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
    std::shared_ptr<btCollisionShape> shape;          // shared by every collider of the same scaled shape
    InPlace<btCollisionObject> object;                // static colliders and triggers; solids of a body have none
    btTransform local = btTransform::getIdentity();   // shape pose in the owner body's frame
    std::uint64_t stamp = 0;   // transform chain stamp at the last sync (up to the owner's object when owned)
    bool queued = false;       // in the dirty list
    bool moved = false;        // in the moved list: its transform or one above it changed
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
    std::uint32_t generation = 0;
    bool live = false;
    bool inWorld = false;
    InPlace<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ShapeRec*> solids;   // compound child order
    std::vector<ShapeRec*> triggers;
    BodySettings settings;
    Vec3 scale = Vec3::one();
    Vec3 approach;   // velocity going into the last step, for relative contact velocity
    std::uint64_t stamp = 0;
    bool rebuild = true;
    bool queued = false;
    bool moved = false;   // in the moved list
    int bodyIndex = -1;   // position in PhysicsWorld::bodies_
};

/// The records that sit on one object's transform (Transform::physicsSlot_ is its index plus one).
struct TransformRecs {
    BodyRec* body = nullptr;
    std::vector<ShapeRec*> shapes;
};

/// A reported pair of colliders, keyed by their slots (A the lower slot).
struct PairState {
    std::uint32_t slotA, genA, slotB, genB;
    std::uint64_t lastSeen;
    bool trigger;
};

/// An event waiting to be told, taken before any callback runs.
struct PairEvent {
    enum Kind : std::uint8_t { Enter, Stay, Exit } kind;
    bool trigger;
    std::uint32_t slotA, genA, slotB, genB;   // points_ are seen from A
    std::uint32_t firstPoint, pointCount;
};

/// The dispatcher, knowing the world it works for (Bullet's near callback is a plain function).
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld& owner) : btCollisionDispatcher(config), owner(owner) {}
    PhysicsWorld& owner;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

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
    /// Flushes and pushes what code changed into the simulation: before a step every pose and field, else
    /// the poses of what moved.
    void sync(bool beforeStep);
    /// sync(false), and bounds brought up to date with the last step's motion, before a query.
    void prepareQuery();
    void step(float dt);

    // --- bodies ----------------------------------------------------------------------------------------
    /// The simulated body of a registered Rigidbody, nullptr while it is not in the simulation.
    btRigidBody* simulated(const Rigidbody& rb);
    BodyRec* record(const Rigidbody& rb) const { return rb.link_.rec; }
    ShapeRec* record(const Collider& c) const { return c.link_.rec; }
    void wake(BodyRec& b);

    // --- queries ---------------------------------------------------------------------------------------
    bool raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                 std::vector<RaycastHit>* all);
    int raycastSegments(const std::vector<Vec3>& from, const std::vector<Vec3>& to, std::vector<RaycastHit>& hits,
                        QueryTriggers q);
    bool sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                    std::vector<RaycastHit>* all);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, QueryTriggers q);
    void reportParticleHit(GameObject& emitter, Collider& collider);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return liveShapes_; }

    /// The collider behind a Bullet object and a compound child index (-1 when not compound).
    ShapeRec* shapeOf(const btCollisionObject* object, int childIndex) const;
    /// World pose of a collider's shape as simulated.
    btTransform shapeWorld(const ShapeRec& s) const;
    /// Signed distance from a world point to a collider's surface (negative inside).
    btScalar distanceTo(const ShapeRec& s, const btVector3& worldPoint) const;

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

private:
    // records (PhysicsWorld.cpp)
    ShapeRec* allocShape();
    void freeShape(ShapeRec* s);
    BodyRec* allocBody();
    void freeBody(BodyRec* b);
    BodyRec* findOwner(const Collider& c) const;
    void queueShape(ShapeRec* s);
    void queueBody(BodyRec* b);
    void queueSubtree(const Transform& root);
    void watch(const Transform& t, BodyRec* body, ShapeRec* shape);
    void unwatch(const Transform& t, BodyRec* body, ShapeRec* shape);
    void markMoved(const Transform& root);
    void flushNow();
    void detachShape(ShapeRec* s);
    void attachShape(ShapeRec* s, BodyRec* owner);
    void buildShape(ShapeRec& s);
    void placeStatic(ShapeRec& s);
    void poseStatic(ShapeRec& s);
    btTransform colliderWorld(const Collider& c) const;
    void rebuildBody(BodyRec& b);
    void addBodyToWorld(BodyRec& b);
    void removeBodyFromWorld(BodyRec& b);
    void applySettings(BodyRec& b);
    void placeBodyTriggers(BodyRec& b);
    void wakeAround(const btCollisionObject& object);

    // queries (PhysicsQueries.cpp)
    /// One ray of a finite length, the world already prepared.
    bool rayTest(Vec3 origin, Vec3 dir, btScalar length, RaycastHit* hit, QueryTriggers q,
                 std::vector<RaycastHit>* all);

    // the step (PhysicsWorld.cpp)
    /// Takes in what code changed: before a step everything's fields and the moved poses; before a query
    /// only the records below transforms that moved since the last look.
    void syncFromTransforms(bool beforeStep);
    void syncBody(BodyRec& b);
    void syncShape(ShapeRec& s);
    void integrate(float dt);
    void writeBack();
    // reports (PhysicsReports.cpp)
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void collectPairs();
    void notePair(std::uint32_t a, std::uint32_t b, bool trigger, PairEvent*& current);
    void tellPairs();
    void tell(const PairEvent& e, bool asA);

    std::shared_ptr<btCollisionShape> sharedShape(const ScaledShape& scaled);
    void refreshHot(const ShapeRec& s);
    bool valid(std::uint32_t slot, std::uint32_t gen) const {
        return slot < hot_.size() && hot_[slot].live && hot_[slot].generation == gen;
    }

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    Vec3 gravity_{0, -9.81f, 0};

    // Storage first: the records below hold objects placed in it.
    SlotStorage<btCollisionObject> objectStore_;
    SlotStorage<btRigidBody> bodyStore_;
    std::vector<std::unique_ptr<ShapeRec[]>> shapeBlocks_;
    std::vector<std::unique_ptr<BodyRec[]>> bodyBlocks_;
    std::vector<ShapeRec*> shapes_;   // by slot
    std::vector<std::uint32_t> freeShapes_;
    std::vector<BodyRec*> bodyPool_;   // by slot
    std::vector<std::uint32_t> freeBodies_;
    std::vector<BodyRec*> bodies_;   // live bodies
    std::vector<ShapeRec*> dirtyShapes_;
    std::vector<BodyRec*> dirtyBodies_;
    std::vector<TransformRecs> watched_;   // by Transform::physicsSlot_ - 1
    std::vector<std::uint32_t> freeWatched_;
    std::vector<ShapeRec*> movedShapes_;   // may hold freed or repeated records: `moved` tells
    std::vector<BodyRec*> movedBodies_;
    int liveShapes_ = 0;
    bool dirty_ = false;
    bool aabbsStale_ = false;   // bodies moved in the last step; Bullet refreshes bounds only at the next

    std::vector<ShapeHot> hot_;   // by slot
    std::unordered_map<ScaledShape, std::weak_ptr<btCollisionShape>, ScaledShapeHash> shapeCache_;
    std::size_t shapeCacheSweep_ = 64;

    std::vector<PairState> pairs_;
    PairTable pairIndex_;
    std::vector<PairEvent> events_;
    std::vector<PairEvent> exits_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sphereTriggers_;   // overlaps found without Bullet
    std::vector<ContactPoint> points_;
    std::vector<ContactPoint> flipped_;
    std::uint64_t stepCount_ = 0;
};

/// A well-mixed 64-bit hash step.
inline std::uint64_t mix64(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

/// Magnitudes of a scale: a mirrored object collides like the unmirrored one.
inline Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

/// Whether a collider's scale moved far enough from the one it was built with to build it again: by more
/// than half a percent on an axis. Below that the shapes keep their size, so something that stretches a
/// little every step (a drone's shot) is rebuilt now and then, not at every step, and is never off by more
/// than the tolerance.
inline bool scaleChanged(Vec3 now, Vec3 built) {
    constexpr float kTolerance = 0.005f;
    auto off = [](float a, float b) { return std::fabs(a - b) > kTolerance * std::max(std::fabs(a), std::fabs(b)); };
    return off(now.x, built.x) || off(now.y, built.y) || off(now.z, built.z);
}

/// Bullet and engine vectors.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

/// A stamp of a transform and its parents' versions up to (not including) `stop`; it changes whenever code
/// changes a pose on that chain or the chain itself. `reached` tells whether `stop` was met.
std::uint64_t chainStamp(const Transform& t, const Transform* stop = nullptr, bool* reached = nullptr);

}   // namespace platform::detail
