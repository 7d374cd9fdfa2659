// The Bullet shapes behind colliders: scaled by the object's world scale, and shared between colliders
// of the same scaled size.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsWorld.h"

namespace platform::detail {

namespace {
constexpr btScalar kMinExtent = 1e-4f;   // no shape collapses to nothing, whatever its scale
}   // namespace

void PhysicsWorld::buildShape(ShapeRec& s) {
    const Collider& c = *s.component;
    s.desc = c.shape();
    s.trigger = c.isTrigger;
    s.scale = absScale(c.transform().lossyScale());
    const Vec3 k = s.scale;
    ScaledShape sc;
    sc.kind = s.desc.kind;
    switch (s.desc.kind) {
        case ColliderKind::Sphere:
            sc.radius = std::max(kMinExtent, std::fabs(s.desc.radius) * std::max({k.x, k.y, k.z}));
            break;
        case ColliderKind::Box: {
            Vec3 h = Vec3::scale(absScale(s.desc.size), k) * 0.5f;
            sc.half = btVector3(std::max(kMinExtent, h.x), std::max(kMinExtent, h.y), std::max(kMinExtent, h.z));
            break;
        }
        case ColliderKind::Capsule: {
            const int axis = std::clamp(s.desc.direction, 0, 2);
            const float across = axis == 0 ? std::max(k.y, k.z) : axis == 1 ? std::max(k.x, k.z) : std::max(k.x, k.y);
            const float along = axis == 0 ? k.x : axis == 1 ? k.y : k.z;
            sc.axis = axis;
            sc.radius = std::max(kMinExtent, std::fabs(s.desc.radius) * across);
            // The height is end to end and never less than the diameter.
            sc.halfLine = std::max(btScalar(0), std::fabs(s.desc.height) * along - 2 * sc.radius) / 2;
            break;
        }
    }
    s.scaled = sc;
    s.shape = sharedShape(sc);
    refreshHot(s);
}

std::size_t ScaledShapeHash::operator()(const ScaledShape& s) const {
    auto bits = [](btScalar f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return std::uint64_t(u);
    };
    std::uint64_t h = mix64(std::uint64_t(s.kind) * 4 + std::uint64_t(s.axis));
    for (btScalar f : {s.radius, s.halfLine, s.half.x(), s.half.y(), s.half.z()}) h = mix64(h ^ bits(f));
    return static_cast<std::size_t>(h);
}

std::shared_ptr<btCollisionShape> PhysicsWorld::sharedShape(const ScaledShape& sc) {
    // Colliders of one size (every coin of a level) share one Bullet shape: less memory for the
    // narrow phase to walk through.
    if (auto found = shapeCache_.find(sc); found != shapeCache_.end()) {
        if (auto shape = found->second.lock()) return shape;
    }
    std::shared_ptr<btCollisionShape> shape;
    switch (sc.kind) {
        case ColliderKind::Sphere:
            shape = std::make_shared<btSphereShape>(sc.radius);
            break;
        case ColliderKind::Box: {
            auto box = std::make_shared<btBoxShape>(sc.half);
            // Bullet keeps its margin inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(btScalar(0.04), sc.half[sc.half.minAxis()] * btScalar(0.2)));
            shape = box;
            break;
        }
        case ColliderKind::Capsule:
            if (sc.axis == 0) {
                shape = std::make_shared<btCapsuleShapeX>(sc.radius, 2 * sc.halfLine);
            } else if (sc.axis == 1) {
                shape = std::make_shared<btCapsuleShape>(sc.radius, 2 * sc.halfLine);
            } else {
                shape = std::make_shared<btCapsuleShapeZ>(sc.radius, 2 * sc.halfLine);
            }
            break;
    }
    shapeCache_[sc] = shape;
    if (shapeCache_.size() >= shapeCacheSweep_) {
        std::erase_if(shapeCache_, [](const auto& entry) { return entry.second.expired(); });
        shapeCacheSweep_ = std::max<std::size_t>(64, shapeCache_.size() * 2);
    }
    return shape;
}

}   // namespace platform::detail
