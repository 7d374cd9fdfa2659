// Position, rotation and scale of a game object, and its place in the hierarchy.
//
// A transform owns its children (ordered: "first child" is child(0)). Poses are stored locally and
// the world pose is composed through the parents on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
namespace detail {
class PhysicsWorld;
}

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // --- local pose ----------------------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    // --- world pose ----------------------------------------------------------------------------------------
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    /// World scale as the product of the local scales (ignores skew from rotated, unevenly scaled parents).
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // --- moving and turning --------------------------------------------------------------------------------
    /// Moves by `delta`, read in own axes (Space::Self) or world axes.
    void translate(Vec3 delta, Space space = Space::Self);
    /// Turns by Euler angles in degrees about own axes (Space::Self) or world axes.
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void rotate(Vec3 axis, float deg, Space space = Space::Self);
    /// Turns about a world axis through a world point, moving the position along.
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    /// Turns so that forward points at `worldPoint`; nothing happens when the point is the position itself.
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());

    // --- conversions ---------------------------------------------------------------------------------------
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// Rotation only (no scale).
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    /// Rotation and scale, no translation.
    Vec3 transformVector(Vec3 local) const;

    // --- hierarchy -----------------------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform& root();
    /// Moves under `newParent` (nullptr: to the top of the scene). With `worldPositionStays` the world pose
    /// is kept and the local pose recomputed; otherwise the local pose is kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child at `index` in order; asserts on a bad index.
    Transform& child(int index) const;
    /// Descendant by name or by a "a/b/c" path of names, nullptr when there is none. Sees inactive ones too.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& other) const;

    /// Grows whenever this pose changes through code; physics compares it to see what code moved.
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    friend class detail::PhysicsWorld;
    // A changed pose is also noted once in the world's list of moved transforms (World::takeMoved), so that
    // whoever keeps a copy of poses looks only at what moved since it last looked.
    void touch() {
        ++version_;
        if (!moveNoted_) noteMoved();
    }
    void noteMoved();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    std::uint32_t movedIndex_ = 0;   // its place in the world's moved list while noted
    bool moveNoted_ = false;
    std::uint32_t physicsSlot_ = 0;   // the physics records on this object, 0 for none (physics' own)
};

}   // namespace platform
