// Contact and trigger reports: which pairs of colliders touch after a step, and telling both sides.
//
// Pairs are read from Bullet's contact manifolds after the step, and from the sphere triggers that the
// near callback settles itself. Everything to be told is taken first (slots, generations, contact
// points), then told; callbacks may change anything, so each call checks again that both colliders are
// still the ones the pair was found with.
//
// Index
//   pair table
//   collecting: the near callback, manifolds, pairs that ended
//   telling
//   particle hits
#include "platform/physics/PhysicsWorld.h"

#include <cassert>

#include "platform/core/GameObject.h"

namespace platform::detail {

namespace {

// Solids count as touching a little before they overlap, so a resting body does not flicker in and out
// of contact as the solver settles it. Triggers need a real overlap.
constexpr btScalar kContactSlop = 0.01f;

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

}   // namespace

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

// ====================================================================================== pair table =====

std::size_t PairTable::home(std::uint64_t key) const {
    std::uint64_t h = key * 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(h >> 20) & (entries_.size() - 1);
}

void PairTable::grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(std::max<std::size_t>(1024, old.size() * 2), Entry{});
    count_ = 0;
    for (const Entry& e : old) {
        if (e.key != kEmpty) set(e.key, e.value);
    }
}

std::uint32_t PairTable::findOrInsert(std::uint64_t key, std::uint32_t value, bool& inserted) {
    if ((count_ + 1) * 2 > entries_.size()) grow();
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        if (e.key == key) {
            inserted = false;
            return e.value;
        }
        if (e.key == kEmpty) {
            e = {key, value};
            ++count_;
            inserted = true;
            return value;
        }
    }
}

void PairTable::set(std::uint64_t key, std::uint32_t value) {
    bool inserted;
    if (findOrInsert(key, value, inserted) != value && !inserted) {
        const std::size_t mask = entries_.size() - 1;
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            if (entries_[i].key == key) {
                entries_[i].value = value;
                return;
            }
        }
    }
}

void PairTable::erase(std::uint64_t key) {
    if (entries_.empty()) return;
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = home(key);
    while (entries_[i].key != key) {
        if (entries_[i].key == kEmpty) return;
        i = (i + 1) & mask;
    }
    // Backward shift: later entries of the same run move up so that lookups never stop early.
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (entries_[j].key == kEmpty) break;
        const std::size_t h = home(entries_[j].key);
        const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (between) continue;
        entries_[i] = entries_[j];
        i = j;
    }
    entries_[i] = Entry{};
    --count_;
}

// ========================================================================================== collecting =====

void PhysicsWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    // A trigger sphere over a sphere (a coin and the ball) is settled here by the distance of the centres:
    // Bullet would build a contact algorithm and a manifold for each such pair, only to have us read one
    // number back. Every other pair takes Bullet's own path.
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!pair.m_algorithm &&
        ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
        const btCollisionShape* s0 = o0->getCollisionShape();
        const btCollisionShape* s1 = o1->getCollisionShape();
        const int slot0 = o0->getUserIndex2(), slot1 = o1->getUserIndex2();
        if (slot0 >= 0 && slot1 >= 0 && s0->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
            s1->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar reach =
                static_cast<const btSphereShape*>(s0)->getRadius() + static_cast<const btSphereShape*>(s1)->getRadius();
            if ((o0->getWorldTransform().getOrigin() - o1->getWorldTransform().getOrigin()).length2() < reach * reach) {
                static_cast<Dispatcher&>(dispatcher).owner.sphereTriggers_.emplace_back(slot0, slot1);
            }
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::notePair(std::uint32_t a, std::uint32_t b, bool trigger, PairEvent*& current) {
    current = nullptr;
    const ShapeHot& ha = hot_[a];
    const ShapeHot& hb = hot_[b];
    // One entry per pair of colliders, whatever Bullet's manifolds look like.
    const std::uint32_t lo = std::min(a, b), hi = std::max(a, b);
    const std::uint32_t genLo = lo == a ? ha.generation : hb.generation;
    const std::uint32_t genHi = lo == a ? hb.generation : ha.generation;
    bool inserted;
    const std::uint32_t index = pairIndex_.findOrInsert(pairKey(lo, hi), std::uint32_t(pairs_.size()), inserted);
    PairEvent::Kind kind = PairEvent::Stay;
    if (inserted) {
        pairs_.push_back({lo, genLo, hi, genHi, stepCount_, trigger});
        kind = PairEvent::Enter;
    } else {
        PairState& ps = pairs_[index];
        if (ps.lastSeen == stepCount_) return;   // already taken from another manifold
        if (ps.genA != genLo || ps.genB != genHi || ps.trigger != trigger) {
            // A slot reused since, or a collider that changed kind: the old pair ended silently.
            ps = {lo, genLo, hi, genHi, stepCount_, trigger};
            kind = PairEvent::Enter;
        }
        ps.lastSeen = stepCount_;
    }
    events_.push_back({kind, trigger, a, ha.generation, b, hb.generation, std::uint32_t(points_.size()), 0});
    current = &events_.back();
}

void PhysicsWorld::collectPairs() {
    events_.clear();
    exits_.clear();
    points_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    btPersistentManifold* const* all = dispatcher_->getInternalManifoldPointer();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = all[i];
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A plain object or a body of one collider names its collider's slot; compounds go by child index.
        // Bullet only ever zeroes a manifold's companion ids, and a manifold keeps its two objects for
        // life, so they remember the slots (plus one) and later steps need not read the objects again.
        int fixed0, fixed1;
        if (m->m_companionIdA > 0) {
            fixed0 = m->m_companionIdA - 1;
            fixed1 = m->m_companionIdB - 1;
        } else {
            fixed0 = o0->getUserIndex2();
            fixed1 = o1->getUserIndex2();
            if (fixed0 >= 0 && fixed1 >= 0) {
                m->m_companionIdA = fixed0 + 1;
                m->m_companionIdB = fixed1 + 1;
            }
        }
        PairEvent* current = nullptr;
        std::uint32_t currentA = ~0u, currentB = ~0u;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            std::uint32_t a, b;
            if (fixed0 >= 0) {
                a = std::uint32_t(fixed0);
            } else if (const ShapeRec* s = shapeOf(o0, p.m_index0)) {
                a = s->slot;
            } else {
                continue;
            }
            if (fixed1 >= 0) {
                b = std::uint32_t(fixed1);
            } else if (const ShapeRec* s = shapeOf(o1, p.m_index1)) {
                b = s->slot;
            } else {
                continue;
            }
            const bool trigger = hot_[a].trigger || hot_[b].trigger;
            if (p.getDistance() > (trigger ? btScalar(0) : kContactSlop)) continue;
            if (a != currentA || b != currentB) {
                currentA = a;
                currentB = b;
                notePair(a, b, trigger, current);
            }
            if (!current) continue;
            if (trigger) {
                j = n;   // one overlapping point says it all
                continue;
            }
            const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            // Bullet's normal points from B towards A: A's point of view.
            points_.push_back({fromBt(mid), fromBt(p.m_normalWorldOnB), float(p.getDistance())});
            ++current->pointCount;
        }
    }
    for (const auto& [a, b] : sphereTriggers_) {
        PairEvent* current;
        notePair(a, b, true, current);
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
            pairIndex_.set(pairKey(ps.slotA, ps.slotB), static_cast<std::uint32_t>(i));
        }
        pairs_.pop_back();
    }
}

// ============================================================================================ telling =====

void PhysicsWorld::tellPairs() {
    // Exits first: a body that rolls from one platform onto the next ends up with the second.
    for (const PairEvent& e : exits_) {
        tell(e, true);
        tell(e, false);
    }
    for (std::size_t k = 0; k < events_.size(); ++k) {
        tell(events_[k], true);
        tell(events_[k], false);
    }
}

void PhysicsWorld::tell(const PairEvent& e, bool asA) {
    auto alive = [&] { return valid(e.slotA, e.genA) && valid(e.slotB, e.genB); };
    if (!alive()) return;
    // Copies: a callback that adds a collider may grow hot_.
    const ShapeHot self = hot_[asA ? e.slotA : e.slotB];
    const ShapeHot other = hot_[asA ? e.slotB : e.slotA];
    Collider* otherCollider = other.component;
    GameObject* recipients[2] = {self.primary, self.secondary};

    Collision collision;
    if (!e.trigger) {
        collision.thisCollider_ = self.component;
        collision.otherCollider_ = otherCollider;
        collision.otherBody_ = other.owner ? other.owner->component : nullptr;
        collision.other_ = other.primary;
        collision.relativeVelocity =
            (self.owner ? self.owner->approach : Vec3{}) - (other.owner ? other.owner->approach : Vec3{});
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
    for (GameObject* g : recipients) {
        if (!g) continue;
        for (std::size_t i = 0; i < g->components().size(); ++i) {
            if (!alive() || !g->activeInHierarchy()) return;
            Component* p = g->components()[i].get();
            if (p == self.silentCollider || p == self.silentBody) continue;
            Component& c = *p;
            if (e.trigger) {
                switch (e.kind) {
                    case PairEvent::Enter:
                        c.onTriggerEnter(*otherCollider);
                        break;
                    case PairEvent::Stay:
                        c.onTriggerStay(*otherCollider);
                        break;
                    case PairEvent::Exit:
                        c.onTriggerExit(*otherCollider);
                        break;
                }
            } else {
                switch (e.kind) {
                    case PairEvent::Enter:
                        c.onCollisionEnter(collision);
                        break;
                    case PairEvent::Stay:
                        c.onCollisionStay(collision);
                        break;
                    case PairEvent::Exit:
                        c.onCollisionExit(collision);
                        break;
                }
            }
        }
    }
}

// ===================================================================================== particle hits =====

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

}   // namespace platform::detail
