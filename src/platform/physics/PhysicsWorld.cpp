// PhysicsWorld: the records behind the components, their Bullet objects, and the step.
//
// Index
//   helpers
//   construction
//   registration
//   flush: owners, shapes, bodies (the shapes themselves are built in PhysicsShapes.cpp)
//   sync: poses and fields that code changed
//   the step
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace platform::detail {

// ========================================================================================== helpers =====

namespace {

constexpr float kTinyMass = 1e-3f;   // what a mass at or below 0 counts as
// Bullet multiplies the two sides' friction; sqrt(0.6) on every collider gives the usual 0.6 for a pair.
constexpr btScalar kFriction = 0.7745967f;
// Bullet's default sleep thresholds (0.8 units/s) would stop a slowly rolling ball for good.
constexpr btScalar kSleepLinear = 0.05f;
constexpr btScalar kSleepAngular = 0.05f;
constexpr std::size_t kRecordBlock = 64;

int maskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamicSolid | kBodyTrigger | kQuery;
        case kStaticTrigger:
            return kDynamicSolid | kKinematicSolid | kBodyTrigger | kQuery;
        case kKinematicSolid:
            return kDynamicSolid | kStaticTrigger | kBodyTrigger | kQuery;
        case kBodyTrigger:
        case kDynamicSolid:
            return kAllGroups | kQuery;
        default:
            return 0;
    }
}

const BodyRec* ownerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kRoleBody) return static_cast<const BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kRoleShape) return static_cast<const ShapeRec*>(o->getUserPointer())->owner;
    return nullptr;
}

/// Group and mask decide which kinds pair; on top of that, the parts of one body never pair with each other.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        // Only a body's own triggers can meet their body or each other; everything else is settled by the
        // groups, without reading the objects (this runs for every overlap the broad phase looks at).
        if (a->m_collisionFilterGroup != kBodyTrigger && b->m_collisionFilterGroup != kBodyTrigger) return true;
        const BodyRec* oa = ownerOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const BodyRec* ob = ownerOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        return !oa || oa != ob;
    }
};

struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kRoleBody && !o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
};

btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

bool isIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1) < 1e-6f;
}

BodySettings settingsOf(const Rigidbody& rb) {
    int c = rb.constraints | (rb.freezeRotation ? RigidbodyConstraints::kFreezeRotation : 0);
    return {rb.mass, rb.useGravity, rb.isKinematic, c};
}

template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}   // namespace

std::uint64_t chainStamp(const Transform& t, const Transform* stop, bool* reached) {
    std::uint64_t h = 0x51ed270b27a3f2c1ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == stop) {
            if (reached) *reached = true;
            return h;
        }
        h = mix64(h ^ reinterpret_cast<std::uintptr_t>(p));
        h = mix64(h ^ p->version());
    }
    if (reached) *reached = stop == nullptr;
    return h;
}

// ===================================================================================== construction =====

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    dispatcher_->setNearCallback(&PhysicsWorld::nearCallback);
    auto tree = std::make_unique<btDbvtBroadphase>();
    // Overlaps are found once a step, tree against tree, instead of one query of both trees for every bound
    // that moved: a crowd of chasers moved by code (Survival's enemy balls, hundreds in one heap on the ball)
    // costs each overlapping pair once instead of twice, with no query per mover. Same pairs, same step.
    tree->m_deferedcollide = true;
    broadphase_ = std::move(tree);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(btVector3(0, 0, 0));   // integrated here, per body
    // Static objects only move when code moves them, and then their bounds are refreshed on the spot.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_.trackMoves();
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the system (a world torn down in another order) must find themselves unlinked.
    for (ShapeRec* s : shapes_) {
        if (s->live && s->component) {
            s->component->link_.rec = nullptr;
            s->component->link_.world = nullptr;
            s->component->transform().physicsSlot_ = 0;
        }
    }
    for (BodyRec* b : bodyPool_) {
        if (b->live && b->component) {
            b->component->link_.rec = nullptr;
            b->component->link_.world = nullptr;
            b->component->transform().physicsSlot_ = 0;
        }
    }
    auto& objects = dynamics_->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) {
        if (auto* rb = btRigidBody::upcast(objects[i])) {
            dynamics_->removeRigidBody(rb);
        } else {
            dynamics_->removeCollisionObject(objects[i]);
        }
    }
}

// ===================================================================================== registration =====

ShapeRec* PhysicsWorld::allocShape() {
    ShapeRec* s;
    if (!freeShapes_.empty()) {
        s = shapes_[freeShapes_.back()];
        freeShapes_.pop_back();
    } else {
        const std::size_t slot = shapes_.size();
        if (slot % kRecordBlock == 0) shapeBlocks_.push_back(std::make_unique<ShapeRec[]>(kRecordBlock));
        s = &shapeBlocks_.back()[slot % kRecordBlock];
        s->slot = static_cast<std::uint32_t>(slot);
        shapes_.push_back(s);
    }
    s->live = true;
    s->placed = false;
    s->owner = nullptr;
    s->queued = false;
    s->local = btTransform::getIdentity();
    s->stamp = 0;
    ++liveShapes_;
    refreshHot(*s);
    return s;
}

void PhysicsWorld::freeShape(ShapeRec* s) {
    s->live = false;
    ++s->generation;   // pairs still naming this slot end silently
    s->component = nullptr;
    s->object.reset();
    s->shape.reset();
    s->queued = false;
    s->moved = false;
    freeShapes_.push_back(s->slot);
    --liveShapes_;
    refreshHot(*s);
}

BodyRec* PhysicsWorld::allocBody() {
    BodyRec* b;
    if (!freeBodies_.empty()) {
        b = bodyPool_[freeBodies_.back()];
        freeBodies_.pop_back();
    } else {
        const std::size_t slot = bodyPool_.size();
        if (slot % kRecordBlock == 0) bodyBlocks_.push_back(std::make_unique<BodyRec[]>(kRecordBlock));
        b = &bodyBlocks_.back()[slot % kRecordBlock];
        b->slot = static_cast<std::uint32_t>(slot);
        bodyPool_.push_back(b);
    }
    b->live = true;
    b->rebuild = true;
    b->queued = false;
    b->inWorld = false;
    b->stamp = 0;
    b->approach = {};
    b->bodyIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    return b;
}

void PhysicsWorld::freeBody(BodyRec* b) {
    BodyRec* last = bodies_.back();
    bodies_[static_cast<std::size_t>(b->bodyIndex)] = last;
    last->bodyIndex = b->bodyIndex;
    bodies_.pop_back();
    b->bodyIndex = -1;
    b->live = false;
    b->moved = false;
    ++b->generation;
    b->component = nullptr;
    b->body.reset();
    b->compound.reset();
    b->solids.clear();
    b->triggers.clear();
    freeBodies_.push_back(b->slot);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.link_.rec) return;
    ShapeRec* s = allocShape();
    s->component = &c;
    c.link_.rec = s;
    c.link_.world = this;
    refreshHot(*s);
    watch(c.transform(), nullptr, s);
    queueShape(s);
}

void PhysicsWorld::removeCollider(Collider& c) {
    ShapeRec* s = c.link_.rec;
    if (!s) return;
    detachShape(s);
    unwatch(c.transform(), nullptr, s);
    c.link_.rec = nullptr;
    c.link_.world = nullptr;
    freeShape(s);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.link_.rec) return;
    BodyRec* b = allocBody();
    b->component = &rb;
    rb.link_.rec = b;
    rb.link_.world = this;
    watch(rb.transform(), b, nullptr);
    queueBody(b);
    queueSubtree(rb.transform());   // colliders on and below it may belong to it now
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyRec* b = rb.link_.rec;
    if (!b) return;
    if (b->body) {
        // Kept for the next time the body is simulated.
        rb.heldVelocity_ = fromBt(b->body->getLinearVelocity());
        rb.heldAngularVelocity_ = fromBt(b->body->getAngularVelocity());
    }
    removeBodyFromWorld(*b);
    for (ShapeRec* s : b->triggers) {
        dynamics_->removeCollisionObject(s->object.get());
        s->object.reset();
    }
    for (auto* list : {&b->solids, &b->triggers}) {
        for (ShapeRec* s : *list) {
            s->owner = nullptr;
            s->placed = false;
            refreshHot(*s);
            queueShape(s);   // static now, or part of a body further up
        }
    }
    unwatch(rb.transform(), b, nullptr);
    rb.link_.rec = nullptr;
    rb.link_.world = nullptr;
    freeBody(b);
}

BodyRec* PhysicsWorld::findOwner(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t->physicsSlot_ != 0) {
            if (BodyRec* b = watched_[t->physicsSlot_ - 1].body) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::watch(const Transform& t, BodyRec* body, ShapeRec* shape) {
    Transform& own = const_cast<Transform&>(t);
    if (own.physicsSlot_ == 0) {
        std::uint32_t index;
        if (!freeWatched_.empty()) {
            index = freeWatched_.back();
            freeWatched_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(watched_.size());
            watched_.emplace_back();
        }
        own.physicsSlot_ = index + 1;
    }
    TransformRecs& recs = watched_[own.physicsSlot_ - 1];
    if (body) {
        assert(!recs.body && "one Rigidbody per object");
        recs.body = body;
    }
    if (shape) recs.shapes.push_back(shape);
}

void PhysicsWorld::unwatch(const Transform& t, BodyRec* body, ShapeRec* shape) {
    Transform& own = const_cast<Transform&>(t);
    if (own.physicsSlot_ == 0) return;
    TransformRecs& recs = watched_[own.physicsSlot_ - 1];
    if (body && recs.body == body) recs.body = nullptr;
    if (shape) eraseOne(recs.shapes, shape);
    if (!recs.body && recs.shapes.empty()) {
        freeWatched_.push_back(own.physicsSlot_ - 1);
        own.physicsSlot_ = 0;
    }
}

void PhysicsWorld::markMoved(const Transform& root) {
    if (root.physicsSlot_ != 0) {
        TransformRecs& recs = watched_[root.physicsSlot_ - 1];
        if (BodyRec* b = recs.body; b && !b->moved) {
            b->moved = true;
            movedBodies_.push_back(b);
        }
        for (ShapeRec* s : recs.shapes) {
            if (s->moved) continue;
            s->moved = true;
            movedShapes_.push_back(s);
        }
    }
    for (int i = 0; i < root.childCount(); ++i) markMoved(root.child(i));
}

void PhysicsWorld::queueShape(ShapeRec* s) {
    if (s->queued) return;
    s->queued = true;
    dirtyShapes_.push_back(s);
    dirty_ = true;
}

void PhysicsWorld::queueBody(BodyRec* b) {
    b->rebuild = true;
    if (b->queued) return;
    b->queued = true;
    dirtyBodies_.push_back(b);
    dirty_ = true;
}

void PhysicsWorld::queueSubtree(const Transform& root) {
    if (root.physicsSlot_ != 0) {
        for (ShapeRec* s : watched_[root.physicsSlot_ - 1].shapes) queueShape(s);
    }
    for (int i = 0; i < root.childCount(); ++i) queueSubtree(root.child(i));
}

void PhysicsWorld::wake(BodyRec& b) {
    if (b.body && !b.settings.isKinematic) b.body->activate(true);
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    for (BodyRec* b : bodies_) {
        if (b->component->useGravity) wake(*b);
    }
}

btRigidBody* PhysicsWorld::simulated(const Rigidbody& rb) {
    BodyRec* b = rb.link_.rec;
    if (!b) return nullptr;
    flush();
    return b->inWorld ? b->body.get() : nullptr;
}

// ==================================================================== flush: owners, shapes, bodies =====

void PhysicsWorld::flushNow() {
    dirty_ = false;
    // Shapes first, each to its owner, so that every body is rebuilt once with all of its colliders.
    std::vector<ShapeRec*> shapes;
    shapes.swap(dirtyShapes_);
    for (ShapeRec* s : shapes) {
        if (!s->live || !s->queued) continue;
        s->queued = false;
        detachShape(s);
        buildShape(*s);
        if (BodyRec* owner = findOwner(*s->component)) {
            attachShape(s, owner);
        } else {
            placeStatic(*s);
        }
    }
    std::vector<BodyRec*> bodies;
    bodies.swap(dirtyBodies_);
    for (BodyRec* b : bodies) {
        if (!b->live || !b->queued) continue;
        b->queued = false;
        rebuildBody(*b);
    }
}

void PhysicsWorld::detachShape(ShapeRec* s) {
    if (!s->placed) return;
    s->placed = false;
    if (BodyRec* b = s->owner) {
        if (s->trigger) {
            dynamics_->removeCollisionObject(s->object.get());
            s->object.reset();
            eraseOne(b->triggers, s);
        } else {
            // The body's shape still points at this one: take the body out until it is rebuilt.
            eraseOne(b->solids, s);
            removeBodyFromWorld(*b);
            queueBody(b);
        }
        s->owner = nullptr;
        refreshHot(*s);
    } else if (s->object) {
        dynamics_->removeCollisionObject(s->object.get());
        s->object.reset();
    }
}

btTransform PhysicsWorld::colliderWorld(const Collider& c) const {
    const Transform& t = c.transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(c.center)));
}

void PhysicsWorld::refreshHot(const ShapeRec& s) {
    if (hot_.size() <= s.slot) hot_.resize(s.slot + 1);
    ShapeHot& h = hot_[s.slot];
    h.generation = s.generation;
    h.live = s.live;
    h.trigger = s.trigger;
    h.component = s.component;
    h.owner = s.owner;
    h.primary = nullptr;
    h.secondary = nullptr;
    h.silentCollider = nullptr;
    h.silentBody = s.owner ? s.owner->component : nullptr;   // Rigidbody is final
    if (s.component) {
        GameObject& own = s.component->gameObject();
        h.primary = s.owner ? &s.owner->component->gameObject() : &own;
        h.secondary = h.primary != &own ? &own : nullptr;
        const std::type_info& type = typeid(*s.component);
        if (type == typeid(SphereCollider) || type == typeid(BoxCollider) || type == typeid(CapsuleCollider)) {
            h.silentCollider = s.component;
        }
    }
}

void PhysicsWorld::attachShape(ShapeRec* s, BodyRec* owner) {
    s->owner = owner;
    s->placed = true;
    refreshHot(*s);
    const Transform& bodyT = owner->component->transform();
    s->local = poseOf(bodyT).inverse() * colliderWorld(*s->component);
    s->stamp = chainStamp(s->component->transform(), &bodyT);
    if (s->trigger) {
        assert(!s->object && "the slot's storage is still in use");
        s->object = objectStore_.make(s->slot);
        btCollisionObject& o = *s->object;
        o.setCollisionShape(s->shape.get());
        o.setUserPointer(s);
        o.setUserIndex(kRoleShape);
        o.setUserIndex2(static_cast<int>(s->slot));
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.forceActivationState(DISABLE_DEACTIVATION);
        o.setWorldTransform((owner->body ? owner->body->getWorldTransform() : poseOf(bodyT)) * s->local);
        dynamics_->addCollisionObject(&o, kBodyTrigger, maskOf(kBodyTrigger));
        owner->triggers.push_back(s);
    } else {
        owner->solids.push_back(s);
        removeBodyFromWorld(*owner);
        queueBody(owner);
    }
}

void PhysicsWorld::placeStatic(ShapeRec& s) {
    s.owner = nullptr;
    s.placed = true;
    refreshHot(s);
    assert(!s.object && "the slot's storage is still in use");
    s.object = objectStore_.make(s.slot);
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    o.setUserIndex(kRoleShape);
    o.setUserIndex2(static_cast<int>(s.slot));
    o.setFriction(kFriction);
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setWorldTransform(colliderWorld(*s.component));
    // Static objects sleep: a pair is only worked on while its other side is awake.
    o.forceActivationState(ISLAND_SLEEPING);
    int group = s.trigger ? kStaticTrigger : kStaticSolid;
    dynamics_->addCollisionObject(&o, group, maskOf(group));
    s.stamp = chainStamp(s.component->transform());
    wakeAround(o);
}

void PhysicsWorld::poseStatic(ShapeRec& s) {
    wakeAround(*s.object);   // what rested on it where it was, and below what it now is
    s.object->setWorldTransform(colliderWorld(*s.component));
    dynamics_->updateSingleAabb(s.object.get());
    s.stamp = chainStamp(s.component->transform());
    wakeAround(*s.object);
}

void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeCallback wakeUp;
    broadphase_->aabbTest(lo, hi, wakeUp);
}

void PhysicsWorld::rebuildBody(BodyRec& b) {
    b.rebuild = false;
    Rigidbody& rb = *b.component;
    removeBodyFromWorld(b);
    btCollisionShape* shape = &b.empty;
    b.compound.reset();   // the body is out of the world: nothing reads its old shape any more
    if (b.solids.size() == 1 && isIdentity(b.solids[0]->local)) {
        shape = b.solids[0]->shape.get();   // the common ball: no compound in between
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ShapeRec* s : b.solids) b.compound->addChildShape(s->local, s->shape.get());
        shape = b.compound.get();
    }
    const Transform& t = rb.transform();
    btTransform pose = poseOf(t);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        info.m_startWorldTransform = pose;
        b.body = bodyStore_.make(b.slot, info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kRoleBody);
        b.body->setLinearVelocity(toBt(rb.heldVelocity_));
        b.body->setAngularVelocity(toBt(rb.heldAngularVelocity_));
        rb.heldVelocity_ = {};
        rb.heldAngularVelocity_ = {};
    } else {
        b.body->setCollisionShape(shape);
        b.body->setCenterOfMassTransform(pose);
    }
    // The collider slot behind the body when it has exactly one, so that reports need not look further.
    b.body->setUserIndex2(shape == &b.empty || b.compound ? -1 : static_cast<int>(b.solids[0]->slot));
    b.stamp = chainStamp(t);
    b.scale = t.lossyScale();
    b.settings = settingsOf(rb);
    applySettings(b);
    addBodyToWorld(b);
    placeBodyTriggers(b);
}

void PhysicsWorld::applySettings(BodyRec& b) {
    const Rigidbody& rb = *b.component;
    const BodySettings now = settingsOf(rb);
    const bool regroup = b.inWorld && now.isKinematic != b.settings.isKinematic;
    b.settings = now;
    btRigidBody& body = *b.body;
    if (regroup) removeBodyFromWorld(b);
    const btScalar mass = std::max(kTinyMass, now.mass);
    if (now.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Kinematic, not static: dynamic bodies cannot move it, and it stays awake to push them.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.getCollisionShape() != &b.empty) {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);   // a half-unit ball's, for a shapeless body
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    namespace C = RigidbodyConstraints;
    const int c = now.constraints;
    body.setLinearFactor(
        btVector3(c & C::kFreezePositionX ? 0 : 1, c & C::kFreezePositionY ? 0 : 1, c & C::kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(c & C::kFreezeRotationX ? 0 : 1, c & C::kFreezeRotationY ? 0 : 1, c & C::kFreezeRotationZ ? 0 : 1));
    if (regroup) addBodyToWorld(b);
}

void PhysicsWorld::addBodyToWorld(BodyRec& b) {
    if (b.inWorld || !b.body) return;
    int group = b.solids.empty() ? 0 : b.settings.isKinematic ? kKinematicSolid : kDynamicSolid;
    dynamics_->addRigidBody(b.body.get(), group, group ? maskOf(group) : 0);
    if (b.settings.isKinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyRec& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::placeBodyTriggers(BodyRec& b) {
    if (b.triggers.empty()) return;
    const btTransform pose = b.body ? b.body->getWorldTransform() : poseOf(b.component->transform());
    for (ShapeRec* s : b.triggers) {
        s->object->setWorldTransform(pose * s->local);
        dynamics_->updateSingleAabb(s->object.get());
    }
}

// ======================================================================= sync: what code changed =====

void PhysicsWorld::sync(bool beforeStep) {
    flush();
    syncFromTransforms(beforeStep);
    flush();
}

void PhysicsWorld::prepareQuery() {
    sync(false);
    if (aabbsStale_) {
        dynamics_->updateAabbs();
        aabbsStale_ = false;
    }
}

void PhysicsWorld::syncFromTransforms(bool beforeStep) {
    world_.takeMoved([this](const Transform& t) { markMoved(t); });
    // Whatever the reason for a look, poses reach Bullet in one order: bodies in list order, then colliders
    // by slot, as a walk over everything would meet them. The broad phase's pair order, and with it the
    // solver's, depends on that order, and replays must play out the same.
    if (beforeStep) {
        // Fields are plain members that code may set at any time: they are compared once a step.
        for (BodyRec* b : bodies_) {
            if (!b->body || b->queued) continue;   // a rebuild reads everything afresh
            if (!(settingsOf(*b->component) == b->settings)) applySettings(*b);
            if (b->moved) syncBody(*b);
        }
        for (ShapeRec* s : shapes_) {
            if (!s->live || !s->placed) continue;
            const Collider& c = *s->component;
            if (c.isTrigger != s->trigger || !(c.shape() == s->desc)) {
                s->moved = false;
                queueShape(s);
            } else if (s->moved) {
                syncShape(*s);
            }
        }
    } else {
        // Code usually moves things in the order they were made, which is already this order: checked first.
        const auto byIndex = [](const BodyRec* a, const BodyRec* b) { return a->bodyIndex < b->bodyIndex; };
        if (!std::is_sorted(movedBodies_.begin(), movedBodies_.end(), byIndex))
            std::sort(movedBodies_.begin(), movedBodies_.end(), byIndex);
        for (BodyRec* b : movedBodies_) {
            if (b->moved && b->live && b->body && !b->queued) syncBody(*b);
        }
        const auto bySlot = [](const ShapeRec* a, const ShapeRec* b) { return a->slot < b->slot; };
        if (!std::is_sorted(movedShapes_.begin(), movedShapes_.end(), bySlot))
            std::sort(movedShapes_.begin(), movedShapes_.end(), bySlot);
        for (ShapeRec* s : movedShapes_) {
            if (s->moved && s->live && s->placed) syncShape(*s);
        }
    }
    for (BodyRec* b : movedBodies_) b->moved = false;
    for (ShapeRec* s : movedShapes_) s->moved = false;
    movedBodies_.clear();
    movedShapes_.clear();
}

void PhysicsWorld::syncBody(BodyRec& b) {
    b.moved = false;
    const Transform& t = b.component->transform();
    const std::uint64_t stamp = chainStamp(t);
    if (stamp == b.stamp) return;
    // Code moved the body, or something above it: the pose goes in, the velocities stay.
    b.stamp = stamp;
    if (scaleChanged(t.lossyScale(), b.scale)) {
        for (auto* list : {&b.solids, &b.triggers}) {
            for (ShapeRec* s : *list) queueShape(s);
        }
        queueBody(&b);
        return;
    }
    // A move by code is a teleport, for kinematic bodies too: a kinematic body gets no linear velocity
    // from it (which would drag what rests on it by friction, on top of carrying its parented riders),
    // and pushes only by not giving way. Its turn does count: Bullet takes a kinematic body's velocity
    // from the interpolation pose to the new one, so leaving the old rotation there gives a spinner the
    // angular velocity of its turn, and a ball it sweeps into is batted away as by a solid instead of
    // being swallowed by a bar that jumped over it.
    const btTransform pose = poseOf(t);
    const btQuaternion turnedFrom = b.body->getWorldTransform().getRotation();
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(b.settings.isKinematic ? btTransform(turnedFrom, pose.getOrigin()) : pose);
    if (!b.settings.isKinematic) b.body->activate(true);
    if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
    placeBodyTriggers(b);
}

void PhysicsWorld::syncShape(ShapeRec& s) {
    s.moved = false;
    if (s.queued) return;   // placed afresh at the next flush
    const Collider& c = *s.component;
    if (s.owner) {
        bool reached = false;
        const std::uint64_t stamp = chainStamp(c.transform(), &s.owner->component->transform(), &reached);
        // Moved out from under its body, or moved within it: placed afresh (its body is rebuilt).
        if (!reached || stamp != s.stamp) queueShape(&s);
    } else if (chainStamp(c.transform()) != s.stamp) {
        if (scaleChanged(absScale(c.transform().lossyScale()), s.scale) || findOwner(c)) {
            queueShape(&s);
        } else {
            poseStatic(s);
        }
    }
}

// ========================================================================================= the step =====

void PhysicsWorld::step(float dt) {
    ++stepCount_;
    sync(true);
    integrate(dt);
    sphereTriggers_.clear();
    dynamics_->stepSimulation(dt, 0, dt);
    writeBack();
    aabbsStale_ = true;
    collectPairs();
    tellPairs();
}

void PhysicsWorld::integrate(float dt) {
    const btVector3 g = toBt(gravity_);
    for (BodyRec* b : bodies_) {
        Rigidbody& rb = *b->component;
        if (!b->inWorld || b->settings.isKinematic) {
            rb.heldForce_ = rb.heldTorque_ = rb.heldAcceleration_ = rb.heldAngularAcceleration_ = {};
            continue;
        }
        btRigidBody& body = *b->body;
        if (!body.isActive()) {
            b->approach = {};
            continue;   // asleep: nothing acts on it until something wakes it
        }
        const btScalar mass = std::max(kTinyMass, rb.mass);
        btVector3 v = body.getLinearVelocity();
        if (rb.useGravity) v += g * dt;
        v += (toBt(rb.heldForce_) / mass + toBt(rb.heldAcceleration_)) * dt;
        v *= std::max(0.0f, 1 - rb.drag * dt);
        v *= body.getLinearFactor();
        btVector3 w = body.getAngularVelocity();
        w += (body.getInvInertiaTensorWorld() * toBt(rb.heldTorque_) + toBt(rb.heldAngularAcceleration_)) * dt;
        w *= std::max(0.0f, 1 - rb.angularDrag * dt);
        const btScalar maxW = std::max(0.0f, rb.maxAngularVelocity);
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        w *= body.getAngularFactor();
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        b->approach = fromBt(v);
        rb.heldForce_ = rb.heldTorque_ = rb.heldAcceleration_ = rb.heldAngularAcceleration_ = {};
    }
}

void PhysicsWorld::writeBack() {
    for (BodyRec* b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        if (b->settings.isKinematic) {
            b->approach = fromBt(body.getLinearVelocity());
            continue;
        }
        if (!body.isActive()) continue;
        // Contacts may spin a body past its limit during the solve; the limit holds after the step too.
        const btScalar maxW = std::max(0.0f, b->component->maxAngularVelocity);
        const btVector3 w = body.getAngularVelocity();
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b->component->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        b->stamp = chainStamp(t);
        placeBodyTriggers(*b);
    }
}

}   // namespace platform::detail
