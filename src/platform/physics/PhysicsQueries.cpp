// Ray casts, sphere casts and sphere overlaps.
//
// Bullet finds the candidates; the rule that a collider containing the start of the query is not hit is
// ours (Bullet's answer for a ray that starts inside a convex shape is not something to build on), and is
// decided with the exact distance to the scaled shape.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace platform::detail {

namespace {

// A query without an end still needs one for Bullet; far beyond any level.
constexpr btScalar kFarAway = 1e5f;

// A hit in Bullet's terms, turned into a RaycastHit only if it is kept. `fraction` runs from 0 at
// the start to 1 at the end of the cast, so 0.25 of a length of 8 becomes a distance of 2.
struct Found {
    ShapeRec* shape;
    btScalar fraction;
    btVector3 point;
    btVector3 normal;
};

// Ignore clears the trigger bits from the mask, so trigger zones are filtered out before any exact
// test is run on them.
int queryMask(QueryTriggers q) { return q == QueryTriggers::Collide ? kAllGroups : kAllGroups & ~kTriggerGroups; }

RaycastHit toHit(const Found& f, btScalar length) {
    RaycastHit h;
    h.point = fromBt(f.point);
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    h.normal = fromBt(f.normal.length2() > 0 ? f.normal.normalized() : f.normal);
    h.distance = float(f.fraction * length);
    h.collider = f.shape->component;
    h.rigidbody = f.shape->owner ? f.shape->owner->component : nullptr;
    return h;
}

// Works in two modes. Nearest-only keeps one hit and lowers m_closestHitFraction, so Bullet skips
// anything farther; collect-all leaves the fraction alone so that farther colliders are still
// reported.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld& w, btVector3 f, btVector3 t, bool all, QueryTriggers q)
        : world(w), from(f), to(t), collectAll(all) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = queryMask(q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex; shapeOf uses it to
        // find the collider, and ignores it when the body has a single shape.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ShapeRec* s = world.shapeOf(r.m_collisionObject, child);
        // A negative distance means the ray starts inside this collider. Returning the unchanged
        // fraction drops the hit without shortening the ray, so colliders beyond it can still be
        // found.
        if (!s || world.distanceTo(*s, from) < 0) return m_closestHitFraction;
        // Despite its name, m_hitNormalLocal is already in world space when the flag is set;
        // otherwise the object's rotation has to be applied.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Found f{s, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n};
        m_collisionObject = r.m_collisionObject;
        if (collectAll) {
            found.push_back(f);
            return m_closestHitFraction;
        }
        found.assign(1, f);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    btVector3 from, to;
    bool collectAll;
    std::vector<Found> found;
};

// The sweep version of RayCollector, with the same two modes. It also needs the sphere's radius to
// recognise colliders overlapped at the start.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld& w, btVector3 f, btScalar r, bool all, QueryTriggers q)
        : world(w), from(f), radius(r), collectAll(all) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = queryMask(q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ShapeRec* s = world.shapeOf(r.m_hitCollisionObject, child);
        // Compared with the radius rather than zero, since the sphere overlaps a collider whose
        // surface is nearer than that. With radius 0.5, a collider 0.3 away is skipped and one
        // exactly 0.5 away is kept.
        if (!s || world.distanceTo(*s, from) < radius) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The touched point comes from Bullet, already in world space. Interpolating along the
        // path, as the ray does, would give the sphere's centre instead.
        Found f{s, r.m_hitFraction, r.m_hitPointLocal, n};
        if (collectAll) {
            found.push_back(f);
            return m_closestHitFraction;
        }
        found.assign(1, f);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    btVector3 from;
    btScalar radius;
    bool collectAll;
    std::vector<Found> found;
};

/// Shared ending of the casts: the nearest hit, or all of them nearest first.
bool finish(std::vector<Found>& found, btScalar length, RaycastHit* hit, std::vector<RaycastHit>* all) {
    // On a miss neither `hit` nor `all` is written, so the caller's earlier contents stay.
    if (found.empty()) return false;
    if (all) {
        // Bullet reports hits in no useful order, hence the sort; being stable, it keeps hits with
        // equal fractions in the order they were reported.
        std::stable_sort(found.begin(), found.end(),
                         [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
        for (const Found& f : found) all->push_back(toHit(f, length));
    }
    if (hit) {
        auto nearest = std::min_element(found.begin(), found.end(),
                                        [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
        *hit = toHit(*nearest, length);
    }
    return true;
}

/// A finite query length, or false when the query can hit nothing.
bool lengthOf(Vec3 dir, float maxDistance, btScalar& length) {
    // The limit is on the squared length, so directions shorter than about 1e-6 count as zero.
    // Writing !(maxDistance > 0) also rejects NaN, which a plain <= 0 would let through.
    if (dir.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
    // The default distance is infinity, and infinity times a zero direction component is NaN, so
    // the length is capped before an end point is computed from it.
    length = std::min<btScalar>(maxDistance, kFarAway);
    return true;
}

/// Every proxy in a box, whatever it is: the candidates of a batch of rays.
struct CandidateCollector final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing is filtered here; raycastSegments applies the group filter per segment. The
        // pointers belong to the broad phase and are used only within that one call.
        proxies.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> proxies;
};

struct OverlapCollector final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Both sides must agree: the proxy has to accept queries and its group has to be in our
        // mask. aabbTest does no such filtering itself.
        if (proxy->m_collisionFilterMask & kQuery && proxy->m_collisionFilterGroup & mask) {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        return true;
    }
    int mask = 0;
    std::vector<const btCollisionObject*> objects;
};

}   // namespace

// Signed distance from a world point to the collider's surface, negative inside. The casts use it
// to reject colliders at their start, overlapSphere to confirm candidates.
btScalar PhysicsWorld::distanceTo(const ShapeRec& s, const btVector3& worldPoint) const {
    // The transform carries no scale, so distances in local space equal world distances; the scale
    // is already in s.scaled.
    const btVector3 q = shapeWorld(s).invXform(worldPoint);
    const ScaledShape& k = s.scaled;
    switch (k.kind) {
        case ColliderKind::Sphere:
            return q.length() - k.radius;
        case ColliderKind::Box: {
            // Per axis, d is how far the point lies beyond the face. With half extents of 1, (4,
            // 5, 0) gives d = (3, 4, -1) and a distance of 5, while (0.5, 0, 0) gives (-0.5, -1,
            // -1) and -0.5, the depth below the nearest face.
            const btVector3 d = q.absolute() - k.half;
            const btVector3 outside(std::max(d.x(), btScalar(0)), std::max(d.y(), btScalar(0)),
                                    std::max(d.z(), btScalar(0)));
            return outside.length() + std::min(std::max({d.x(), d.y(), d.z()}), btScalar(0));
        }
        case ColliderKind::Capsule: {
            btVector3 c(0, 0, 0);
            // Finds the nearest point on the capsule's core segment, then treats it as a sphere
            // there. With radius 0.5, halfLine 0.5 and axis 1, the point (0, 2, 0) clamps to (0,
            // 0.5, 0) and lies 1 away. halfLine must not be negative, or clamp's bounds would
            // cross.
            c[k.axis] = std::clamp(q[k.axis], -k.halfLine, k.halfLine);
            return (q - c).length() - k.radius;
        }
    }
    return 0;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                           std::vector<RaycastHit>* all) {
    btScalar length;
    if (!lengthOf(dir, maxDistance, length)) return false;
    // Must come before the test so that moves made by code since the last step are seen; queries
    // that can hit nothing return earlier and skip the cost.
    prepareQuery();
    return rayTest(origin, dir, length, hit, q, all);
}

bool PhysicsWorld::rayTest(Vec3 origin, Vec3 dir, btScalar length, RaycastHit* hit, QueryTriggers q,
                           std::vector<RaycastHit>* all) {
    // Expects a prepared world and a direction that lengthOf accepted. The direction is
    // normalized, so (0, 0, 2) with length 10 ends 10 units away and fraction times length is the
    // true distance.
    const btVector3 from = toBt(origin), to = from + toBt(dir.normalized()) * length;
    RayCollector cb(*this, from, to, all != nullptr, q);
    dynamics_->rayTest(from, to, cb);
    return finish(cb.found, length, hit, all);
}

int PhysicsWorld::raycastSegments(const std::vector<Vec3>& from, const std::vector<Vec3>& to,
                                  std::vector<RaycastHit>& hits, QueryTriggers q) {
    assert(from.size() == to.size() && "a segment needs both ends");
    hits.assign(from.size(), RaycastHit{});
    // The bounds below start from from[0], so an empty batch has to leave here.
    if (from.empty()) return 0;
    prepareQuery();
    // One look into the broad phase for the whole batch: the colliders in the box around every segment (a
    // particle system's paths of a frame lie close together). Each segment is then tried against those
    // whose bounds its own box meets, with the test Bullet's own ray cast runs for each candidate.
    btVector3 lo = toBt(from[0]), hi = lo;
    for (std::size_t i = 0; i < from.size(); ++i) {
        for (const Vec3& v : {from[i], to[i]}) {
            lo.setMin(toBt(v));
            hi.setMax(toBt(v));
        }
    }
    CandidateCollector near;
    broadphase_->aabbTest(lo, hi, near);
    int met = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Vec3 path = to[i] - from[i];
        const float length = path.magnitude();
        // Skips segments of no length, which would divide by zero below, and NaN ones; their entry
        // in `hits` keeps its empty collider.
        if (!(length > 0)) continue;
        const btScalar reach = std::min<btScalar>(length, kFarAway);
        const btVector3 a = toBt(from[i]), b = a + toBt(path / length) * reach;
        btVector3 segLo = a, segHi = a;
        segLo.setMin(b);
        segHi.setMax(b);
        // A fresh collector per segment starts again at fraction 1. It is shared by all candidates
        // of that segment, so each accepted hit shortens the ray for the rest.
        RayCollector cb(*this, a, b, false, q);
        const btTransform start(btQuaternion::getIdentity(), a), end(btQuaternion::getIdentity(), b);
        for (const btBroadphaseProxy* proxy : near.proxies) {
            if (!TestAabbAgainstAabb2(segLo, segHi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            // Applies the group and trigger filter that dynamics_->rayTest would otherwise apply,
            // as rayTestSingle does not check it.
            if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), cb);
        }
        // Uses `reach`, not `length`: the fractions are measured along a to b, which is shorter
        // than the segment when the cap applies.
        if (finish(cb.found, reach, &hits[i], nullptr)) ++met;
    }
    return met;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit* hit, QueryTriggers q,
                              std::vector<RaycastHit>* all) {
    btScalar length;
    if (!lengthOf(dir, maxDistance, length) || !(radius > 0)) return false;
    prepareQuery();
    const btVector3 from = toBt(origin), to = from + toBt(dir.normalized()) * length;
    btSphereShape probe(radius);
    SweepCollector cb(*this, from, radius, all != nullptr, q);
    // Both ends have identity rotation, so the probe only slides. It can live on the stack because
    // the sweep finishes within this call.
    dynamics_->convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
    return finish(cb.found, length, hit, all);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, QueryTriggers q) {
    std::vector<Collider*> out;
    // A radius of zero is allowed and finds colliders that contain or touch the point; negative
    // and NaN radii find nothing.
    if (!(radius >= 0)) return out;
    prepareQuery();
    const btVector3 c = toBt(center), r(radius, radius, radius);
    OverlapCollector cb;
    cb.mask = queryMask(q);
    // The box is only a coarse filter: its corners reach beyond the sphere, so each candidate is
    // measured exactly below.
    broadphase_->aabbTest(c - r, c + r, cb);
    for (const btCollisionObject* o : cb.objects) {
        if (o->getUserIndex() == kRoleBody) {
            // A body is one broad phase object however many solids it has, so each solid is
            // measured by itself; one part being near says nothing about the others.
            for (ShapeRec* s : static_cast<const BodyRec*>(o->getUserPointer())->solids) {
                if (distanceTo(*s, c) <= radius) out.push_back(s->component);
            }
        } else if (ShapeRec* s = shapeOf(o, -1); s && distanceTo(*s, c) <= radius) {
            out.push_back(s->component);
        }
    }
    return out;
}

}   // namespace platform::detail
