// A game object: a name, a tag, an active flag, a transform (with the ordered children) and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class World;

class GameObject final : public Object {
public:
    /// Objects are made by World::createObject or by copying a template; never directly by game code.
    GameObject(World& world, std::string objectName);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and through all its parents (templates are never active in the hierarchy).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs awake (first time), onEnable and, on the next frame, start for the components that
    /// became active; deactivating runs onDisable and stops their timed sequences.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    /// True for objects that belong to the template library rather than a scene.
    bool isTemplate() const { return isTemplate_; }
    /// True from the call to destroy until the end of the frame, when it is gone.
    bool isBeingDestroyed() const { return pendingDestroy_; }
    /// "Root/Child/Grandchild", for messages.
    std::string path() const;
    /// The child at `index` in the ordered children, or nullptr when there is none (content may lack it).
    GameObject* childAt(int index) const {
        return index >= 0 && index < transform_.childCount() ? &transform_.child(index).gameObject() : nullptr;
    }

    // --- components ----------------------------------------------------------------------------------------
    /// Adds a component. On a live, active object its awake and onEnable run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i) {
            if (T* t = transform_.child(i).gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Transform;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (auto* c : getComponents<T>()) out.push_back(c);
        for (int i = 0; i < transform_.childCount(); ++i) {
            transform_.child(i).gameObject().collectInChildren<T>(out, includeInactive);
        }
    }

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;   // kept up to date by the world; false until the object is live
    bool live_ = false;                // false while a scene or copy is still being put together
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool kept_ = false;
    std::uint64_t order_ = 0;   // place in hierarchy order, as the world last numbered it
};

}   // namespace platform
