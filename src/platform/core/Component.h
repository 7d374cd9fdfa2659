// Components: the behaviours that the engine calls.
//
// Lifecycle of every component: awake (when its object first becomes active), onEnable (each time it
// becomes active and enabled), start (once, at the beginning of the first frame it is active and enabled,
// before any update), fixedUpdate / update / lateUpdate while active and enabled, onDisable, and onDestroy
// when destroyed after having been awake. Physics and pointer callbacks arrive while active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
struct Collision;
class World;

class Component : public Object {
public:
    Component() = default;
    // A copy (from a template) carries the field values but none of the lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }
    /// The registered type name ("ballMovement"), or "?" for an unregistered type.
    std::string typeName() const;

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return owner_->getComponentInChildren<T>(includeInactive);
    }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs onEnable / onDisable when the object is active. Timed sequences go on.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    // --- timed sequences -----------------------------------------------------------------------------------
    /// Starts a sequence owned by this component; it runs at once up to its first co_await.
    /// Starting on an inactive object is refused (logged) and gives an inert handle.
    RoutineHandle startRoutine(Routine routine);
    /// Stops one sequence; stopping an inert or finished handle does nothing.
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // --- lifecycle -----------------------------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A type without its own fixedUpdate, update or lateUpdate runs these: the world then stops visiting the
    // component for that phase (a frame visits only what has something to do in it).
    virtual void fixedUpdate() { hooks_ &= ~kFixedHook; }
    virtual void update() { hooks_ &= ~kUpdateHook; }
    virtual void lateUpdate() { hooks_ &= ~kLateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- physics (other: the collider on the other side) ---------------------------------------------------
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionStay(const Collision& collision) {}
    virtual void onCollisionExit(const Collision& collision) {}
    /// A particle of `emitter`'s particle system hit a collider of this object.
    virtual void onParticleCollision(GameObject& emitter) {}

private:
    friend class World;
    friend class GameObject;

    static constexpr std::uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4;

    GameObject* owner_ = nullptr;
    std::uint8_t hooks_ = kFixedHook | kUpdateHook | kLateHook;   // the phases it may have something for
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;   // onEnable ran and onDisable has not yet
    bool pendingDestroy_ = false;
    std::size_t slot_ = 0;         // position in the world's update list
    std::uint64_t serial_ = 0;     // order of listing: a component listed later sits later on its object
    std::uint32_t typeList_ = 0;   // the world's list of its exact type, and its place there
    std::uint32_t typeSlot_ = 0;
    std::vector<detail::RoutineState*> routines_;   // its running sequences (owned by the world)
};

/// Behaviours are components with game logic; the two are one type in this engine.
using Behaviour = Component;

}   // namespace platform
