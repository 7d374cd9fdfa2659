/*
 * Composes world poses by walking up the parents on each call, and turns world-space setters into
 * local ones by undoing the parent's pose. The moving and turning methods end in
 * setLocalPosition() or setLocalRotation(), whose touch() raises the version and notes the move
 * with the world. Children are not touched, though their world pose changes too. Reparenting is
 * left to the world, which also gives the index of a root.
 */
#include "platform/core/Transform.h"

#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Transform::~Transform() {
    // The world's moved list must not keep an entry for a destroyed transform.
    if (moveNoted_) owner_->world().forgetMoved(*this);
}

void Transform::noteMoved() { owner_->world().noteMoved(*this); }

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// The world rotation is parent * local, so the parent's inverse goes on the left.
void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * Vec3::scale(lossyScale(), local); }

Vec3 Transform::transformVector(Vec3 local) const { return rotation() * Vec3::scale(lossyScale(), local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = rotation().inverse() * (world - position());
    // An axis scaled to zero cannot be undone and gives 0 instead of infinity. Otherwise, with
    // position (1, 0, 0), no rotation and scale 2, world x = 5 gives (5 - 1) / 2 = 2.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
    // Own axes are turned but not scaled, so a delta of length 1 moves one world unit whatever the
    // scale.
    Vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    Quat q = Quat::euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about own axes; the world branch multiplies on the left
        // of the world rotation.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axis, float deg, Space space) {
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * Quat::angleAxis(deg, axis));
    } else {
        setRotation(Quat::angleAxis(deg, axis) * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = Quat::angleAxis(deg, axis);
    // Turns the offset from the point: 180 degrees about the y axis through the origin takes (2,
    // 0, 0) to (-2, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 d = worldPoint - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    gameObject().world().reparent(gameObject(), newParent, worldPositionStays);
}

Transform& Transform::child(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    return children_[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (const auto& c : children_) {
        // Each path segment matches direct children only, and destroyed ones are skipped. If the
        // first "a" has no "b" below it, the search for "a/b" goes on to the next child named "a".
        if (c->name == head && c->life()->alive) {
            if (rest.empty()) return &c->transform();
            if (Transform* t = c->transform().find(rest)) return t;
        }
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return gameObject().world().rootIndex(gameObject());
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == owner_) return static_cast<int>(i);
    }
    return -1;
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    // Taken out before the erase, which would otherwise destroy the object. The index counts
    // places after removal: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto keep = std::move(v[static_cast<std::size_t>(from)]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + index, std::move(keep));
    gameObject().world().noteStructureChanged();
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}   // namespace platform
