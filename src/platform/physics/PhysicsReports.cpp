// Contact and trigger reports: which pairs of colliders touch after a step, and telling both sides.
//
// Pairs are read from Bullet's contact manifolds after the step. Everything to be told is taken first
// (slots, generations, contact points), then told; callbacks may change anything, so each call checks
// again that both colliders are still the ones the pair was found with.
#include "platform/physics/PhysicsWorld.h"

#include <cassert>

#include "platform/core/GameObject.h"

namespace platform::detail {

namespace {

// Solids count as touching a little before they overlap, so a resting body does not flicker in and out
// of contact as the solver settles it. Triggers need a real overlap.
constexpr btScalar kContactSlop = 0.01f;

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

} // namespace

ShapeRec* PhysicsWorld::shapeOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kRoleShape) return static_cast<ShapeRec*>(object->getUserPointer());
    if (object->getUserIndex() != kRoleBody) return nullptr;
    const auto* b = static_cast<const BodyRec*>(object->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<std::size_t>(childIndex)];
}

btTransform PhysicsWorld::shapeWorld(const ShapeRec& s) const {
    if (s.object) return s.object->getWorldTransform();
    assert(s.owner && s.owner->body && "a solid of a body without a simulated body");
    return s.owner->body->getWorldTransform() * s.local;
}

Vec3 PhysicsWorld::approachVelocity(const ShapeRec& s) const { return s.owner ? s.owner->approach : Vec3{}; }

void PhysicsWorld::collectPairs() {
    events_.clear();
    exits_.clear();
    points_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        PairEvent* current = nullptr;
        ShapeRec* currentA = nullptr;
        ShapeRec* currentB = nullptr;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ShapeRec* a = shapeOf(o0, p.m_index0);
            ShapeRec* b = shapeOf(o1, p.m_index1);
            if (!a || !b) continue;
            const bool trigger = a->trigger || b->trigger;
            if (p.getDistance() > (trigger ? btScalar(0) : kContactSlop)) continue;
            if (a != currentA || b != currentB) {
                currentA = a;
                currentB = b;
                current = nullptr;
                // One entry per pair of colliders, whatever Bullet's manifolds look like.
                const std::uint32_t lo = std::min(a->slot, b->slot), hi = std::max(a->slot, b->slot);
                const std::uint32_t genLo = lo == a->slot ? a->generation : b->generation;
                const std::uint32_t genHi = lo == a->slot ? b->generation : a->generation;
                auto [it, inserted] = pairIndex_.try_emplace(pairKey(lo, hi), std::uint32_t(pairs_.size()));
                PairEvent::Kind kind = PairEvent::Stay;
                if (inserted) {
                    pairs_.push_back({lo, genLo, hi, genHi, stepCount_, trigger});
                    kind = PairEvent::Enter;
                } else {
                    PairState& ps = pairs_[it->second];
                    if (ps.lastSeen == stepCount_) continue;   // already taken from another manifold
                    if (ps.genA != genLo || ps.genB != genHi || ps.trigger != trigger) {
                        // A slot reused since, or a collider that changed kind: the old pair ended silently.
                        ps = {lo, genLo, hi, genHi, stepCount_, trigger};
                        kind = PairEvent::Enter;
                    }
                    ps.lastSeen = stepCount_;
                }
                events_.push_back({kind, trigger, a->slot, a->generation, b->slot, b->generation,
                                   std::uint32_t(points_.size()), 0});
                current = &events_.back();
            }
            if (!current || trigger) continue;
            const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            // Bullet's normal points from B towards A: A's point of view.
            points_.push_back({fromBt(mid), fromBt(p.m_normalWorldOnB), float(p.getDistance())});
            ++current->pointCount;
        }
    }
    // Pairs not seen this step have ended: with an exit when both colliders are still there, silently if not.
    for (std::size_t i = 0; i < pairs_.size();) {
        PairState& ps = pairs_[i];
        if (ps.lastSeen == stepCount_) {
            ++i;
            continue;
        }
        if (valid(ps.slotA, ps.genA) && valid(ps.slotB, ps.genB)) {
            exits_.push_back({PairEvent::Exit, ps.trigger, ps.slotA, ps.genA, ps.slotB, ps.genB, 0, 0});
        }
        pairIndex_.erase(pairKey(ps.slotA, ps.slotB));
        if (i + 1 != pairs_.size()) {
            ps = pairs_.back();
            pairIndex_[pairKey(ps.slotA, ps.slotB)] = static_cast<std::uint32_t>(i);
        }
        pairs_.pop_back();
    }
}

void PhysicsWorld::tellPairs() {
    // Exits first: a body that rolls from one platform onto the next ends up with the second.
    for (const PairEvent& e : exits_) {
        tell(e, true);
        tell(e, false);
    }
    for (const PairEvent& e : events_) {
        tell(e, true);
        tell(e, false);
    }
}

void PhysicsWorld::tell(const PairEvent& e, bool asA) {
    auto alive = [&] { return valid(e.slotA, e.genA) && valid(e.slotB, e.genB); };
    if (!alive()) return;
    ShapeRec* self = shapes_[asA ? e.slotA : e.slotB].get();
    ShapeRec* other = shapes_[asA ? e.slotB : e.slotA].get();
    Collider* selfCollider = self->component;
    Collider* otherCollider = other->component;

    Collision collision;
    if (!e.trigger) {
        collision.thisCollider_ = selfCollider;
        collision.otherCollider_ = otherCollider;
        collision.otherBody_ = other->owner ? other->owner->component : nullptr;
        collision.other_ = other->owner ? &other->owner->component->gameObject() : &otherCollider->gameObject();
        collision.relativeVelocity = approachVelocity(*self) - approachVelocity(*other);
        if (e.kind != PairEvent::Exit && e.pointCount > 0) {
            const ContactPoint* first = points_.data() + e.firstPoint;
            if (asA) {
                collision.contacts = {first, e.pointCount};
            } else {
                flipped_.assign(first, first + e.pointCount);
                for (ContactPoint& p : flipped_) p.normal = -p.normal;
                collision.contacts = {flipped_.data(), flipped_.size()};
            }
        }
    }

    // The body's object hears of it, and a compound child's own object as well.
    GameObject* primary = self->owner ? &self->owner->component->gameObject() : &selfCollider->gameObject();
    GameObject* secondary = &selfCollider->gameObject() != primary ? &selfCollider->gameObject() : nullptr;
    for (GameObject* g : {primary, secondary}) {
        if (!g) continue;
        for (std::size_t i = 0; i < g->components().size(); ++i) {
            if (!alive() || !g->activeInHierarchy()) return;
            Component& c = *g->components()[i];
            if (e.trigger) {
                switch (e.kind) {
                case PairEvent::Enter: c.onTriggerEnter(*otherCollider); break;
                case PairEvent::Stay: c.onTriggerStay(*otherCollider); break;
                case PairEvent::Exit: c.onTriggerExit(*otherCollider); break;
                }
            } else {
                switch (e.kind) {
                case PairEvent::Enter: c.onCollisionEnter(collision); break;
                case PairEvent::Stay: c.onCollisionStay(collision); break;
                case PairEvent::Exit: c.onCollisionExit(collision); break;
                }
            }
        }
    }
}

void PhysicsWorld::reportParticleHit(GameObject& emitter, Collider& collider) {
    ShapeRec* s = collider.link_.rec;
    Rigidbody* body = s && s->owner ? s->owner->component : collider.gameObject().getComponentInParent<Rigidbody>();
    GameObject* primary = body ? &body->gameObject() : &collider.gameObject();
    GameObject* secondary = &collider.gameObject() != primary ? &collider.gameObject() : nullptr;
    Handle<GameObject> keepEmitter(emitter);
    for (GameObject* g : {primary, secondary}) {
        if (!g) continue;
        for (std::size_t i = 0; i < g->components().size(); ++i) {
            if (!keepEmitter || !g->activeInHierarchy()) return;
            g->components()[i]->onParticleCollision(emitter);
        }
    }
}

} // namespace platform::detail
