// World: object lifecycle, copies, destruction, finding, scenes, timed sequences and the frame loop.
//
// Index
//   current world and Time
//   objects: creation, activation, components
//   copies from templates
//   destruction
//   finding
//   templates and scenes
//   timed sequences
//   the frame
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

// ================================================================================ current world and Time ======

namespace {
// Set by the constructor, makeCurrent, startPending and step; only the destructor of the world it
// points to clears it. When several worlds exist, Time answers for whichever became current last.
World* currentWorld = nullptr;
// Added to the clock before it is compared with a due time. A wait due at 0.5 ends when rounding
// has left the clock at 0.49999995, because the missing 5e-8 is less than this margin.
constexpr double kTimeEpsilon = 1e-7;   // exact multiples of the frame time count as elapsed
}   // namespace

World* World::current() { return currentWorld; }
void World::makeCurrent() { currentWorld = this; }

World::World() { currentWorld = this; }

World::~World() {
    // Tear down without callbacks into game code: the world is going away as a whole.
    for (auto& r : routines_) {
        // Coroutine frames go before the object trees: destroying a frame runs the destructors of
        // its locals, and those may still refer to components that the lists below own.
        if (r->coroutine) r->coroutine.destroy();
        r->coroutine = nullptr;
    }
    routines_.clear();
    components_.clear();
    roots_.clear();
    kept_.clear();
    templates_.clear();
    // Another world may have become current in the meantime, and it must stay so.
    if (currentWorld == this) currentWorld = nullptr;
}

// Every Time accessor goes through here, so all of them need a world to exist first.
static TimeState& currentTime() {
    assert(currentWorld && "no world is running");
    return currentWorld->time();
}

// During a fixed step this gives the fixed length instead of the frame's, so movement code that
// multiplies by deltaTime works the same from fixedUpdate and from update. step sets and clears
// inFixedStep around each fixed step.
float Time::deltaTime() {
    const TimeState& t = currentTime();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return currentTime().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return currentTime().fixedDeltaTime; }
float Time::timeScale() { return currentTime().timeScale; }
// Negative scales become 0, so game time never runs backwards. At 0 game time stands still and no
// fixed steps build up, while unscaled time goes on. A change made during a frame counts from the
// next step, because deltaTime is worked out once at its start.
void Time::setTimeScale(float scale) { currentTime().timeScale = std::max(0.0f, scale); }
double Time::time() { return currentTime().time; }
double Time::unscaledTime() { return currentTime().unscaledTime; }
std::int64_t Time::frameCount() { return currentTime().frameCount; }

// ============================================================================ objects: creation, activation =====

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) { world_->setObjectActive(*this, active); }

// The reference is taken before the pointer is moved away. It stays valid afterwards because the
// component itself does not move, only its owner does. On an active object awake and onEnable have
// already run when this returns.
Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    world_->attachComponent(*this, std::move(component));
    return ref;
}

// Walks from the object up to its root and puts each parent's name in front, giving for example
// "Canvas/Panel/Button".
std::string GameObject::path() const {
    std::string p = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

Component::~Component() = default;

// typeid on the dereferenced pointer yields the most derived type, so this works from the base
// class. A type that was never registered gives "?".
std::string Component::typeName() const {
    const ComponentType* type = ComponentRegistry::instance().find(typeid(*this));
    return type ? type->name : "?";
}

void Component::setEnabled(bool enabled) { owner_->world().setComponentEnabled(*this, enabled); }

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle& handle) { world().stopRoutine(handle); }
void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

// The object is live at once, so components attached to it later wake as they are attached,
// provided it is active. Under a template parent it becomes part of the template and stays asleep.
GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& g = createUnborn(std::move(name), parent);
    bringToLife(g);
    return g;
}

// Links the object into the tree without making it live. Components attached to it are listed but
// do not wake until bringToLife runs, which lets a builder assemble a whole tree before any awake
// sees it.
GameObject& World::createUnborn(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& g = *owned;
    if (parent) {
        g.isTemplate_ = parent->gameObject().isTemplate_;
        g.transform_.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return g;
}

// The whole tree is marked live before the first awake runs. An awake that switches a child on or
// off would otherwise meet an unborn child, where setObjectActive only records the flag.
void World::bringToLife(GameObject& root) {
    if (root.isTemplate_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.live_ = true;
        for (int i = 0; i < g.transform_.childCount(); ++i) mark(g.transform_.child(i).gameObject());
    };
    mark(root);
    Transform* parent = root.transform_.parent();
    refreshActive(root, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// Components of a template are neither listed nor woken; they serve only as originals for copies.
// For the rest, enlist must come before activateComponent, because queueing the start uses the
// slot that enlist assigns.
void World::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = &object;
    object.components_.push_back(std::move(component));
    if (object.isTemplate_) return;
    enlist(c);
    if (object.activeInHierarchy_) activateComponent(c);
}

// On an unborn object only the wish is stored; bringToLife works out the real state later from
// that flag and the parent's.
void World::setObjectActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (!object.live_) return;
    Transform* parent = object.transform_.parent();
    refreshActive(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// Brings activeInHierarchy_ up to date for an object and its descendants. An object with
// activeSelf_ set under an inactive parent gets false, and its components are deactivated if it
// was active before. The flag changes before the callbacks, so they see the new state. Children
// are visited even when this object did not change, since one of them may still differ.
void World::refreshActive(GameObject& object, bool parentActive) {
    bool now = object.live_ && !object.isTemplate_ && object.activeSelf_ && parentActive;
    bool was = object.activeInHierarchy_;
    object.activeInHierarchy_ = now;
    if (now != was) {
        // Index loop: awake may add components to this very object.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (now) activateComponent(c);
            else deactivateComponent(c);
            if (object.activeInHierarchy_ != now) return;   // a callback flipped it back; that call finished the job
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        refreshActive(*object.transform_.children_[i], now);
    }
}

// awake runs once, even for a disabled component, as long as its object is active. The second
// condition is tested after awake because awake may disable the component or deactivate its
// object. enableNotified_ is set before onEnable so that a disable from inside it still gets its
// matching onDisable.
void World::activateComponent(Component& c) {
    if (c.pendingDestroy_ && !c.awoken_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableNotified_ && c.owner_->activeInHierarchy_) {
        c.enableNotified_ = true;
        if (!c.started_) queueStart(c);   // it may start from now on
        c.onEnable();
    }
}

// The heap uses greater, so the smallest slot, which is the component created earliest, comes out
// first. A component switched off and on again before its start can be queued twice; startPending
// skips it once it has started.
void World::queueStart(Component& c) {
    toStart_.push_back(static_cast<std::uint32_t>(c.slot_));
    std::push_heap(toStart_.begin(), toStart_.end(), std::greater<>());
}

// Deactivating the object also stops the component's timed sequences. Disabling only the
// component, in setComponentEnabled, sends onDisable but leaves its sequences running.
void World::deactivateComponent(Component& c) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    stopRoutinesOf(c);
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!c.owner_ || !c.owner_->activeInHierarchy_) return;
    if (enabled) {
        activateComponent(c);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
}

// Returns null for an object that has a parent. The answer depends on isTemplate_ and kept_, so
// those flags may change only after the object has left its list.
World::Roots* World::rootListOf(const GameObject& object) {
    if (object.transform_.parent_) return nullptr;
    if (object.isTemplate_) return &templates_;
    return object.kept_ ? &kept_ : &roots_;
}

int World::rootIndex(const GameObject& object) const {
    const Roots& list = object.isTemplate_ ? templates_ : object.kept_ ? kept_ : roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &object) return static_cast<int>(i);
    }
    return -1;
}

// Ownership passes to the caller, who must store the pointer in another list or the object dies
// with it. The list is chosen from the object's current parent and flags, so detach comes before
// any change to them.
std::unique_ptr<GameObject> World::detach(GameObject& object) {
    auto& siblings = object.transform_.parent_ ? object.transform_.parent_->children_ : *rootListOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    assert(it != siblings.end() && "object missing from its parent's children");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.transform_.parent_ = nullptr;
    return owned;
}

void World::reparent(GameObject& object, Transform* newParent, bool worldPositionStays) {
    Transform& t = object.transform_;
    if (t.parent_ == newParent) return;
    assert((!newParent || !newParent->isChildOf(t)) && "cannot parent an object under its own descendant");
    // The world pose is read while the old parent is still linked; detach clears parent_.
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Vec3 scale = t.lossyScale();
    std::unique_ptr<GameObject> owned = detach(object);
    if (newParent) {
        t.parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        // An object taken out of a parent or out of the kept list becomes an ordinary root that
        // goes with its scene. The flag is cleared only after detach, which needed it to find the
        // old list.
        object.kept_ = false;
        (object.isTemplate_ ? templates_ : roots_).push_back(std::move(owned));
    }
    if (worldPositionStays) {
        t.setPosition(pos);
        t.setRotation(rot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        // The local scale is the old world scale divided by the new parent's: 2 under a parent of
        // 4 becomes 0.5. Where the parent's scale is practically zero the world value is used as
        // it is, which avoids infinities.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        t.setLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
    t.touch();
    noteStructureChanged();
    if (object.live_) refreshActive(object, newParent ? newParent->gameObject().activeInHierarchy_ : true);
}

// Works on the root of the object's tree, so everything around the object is kept too.
// tearDownScene empties only roots_, which is why moving the root to kept_ lets it survive a scene
// change.
void World::dontDestroyOnLoad(GameObject& object) {
    GameObject& top = object.transform_.root().gameObject();
    if (top.kept_ || top.isTemplate_) return;
    // Detached before kept_ is set, because the flag decides which list the object is looked for
    // in.
    std::unique_ptr<GameObject> owned = detach(top);
    top.kept_ = true;
    kept_.push_back(std::move(owned));
    noteStructureChanged();
}

// ================================================================================== copies from templates =====

std::unique_ptr<GameObject> World::copyTree(const GameObject& original, Transform* parent,
                                            std::vector<std::pair<const Object*, Object*>>& map) {
    // live_ and isTemplate_ are not carried over, so a copy made from a template is an ordinary
    // unborn object.
    auto copy = std::make_unique<GameObject>(*this, original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.parent_ = parent;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    // Every object and component is recorded with its copy. makeCopy uses these pairs to redirect
    // references within the tree.
    map.emplace_back(&original, copy.get());
    for (const auto& c : original.components_) {
        const ComponentType* type = ComponentRegistry::instance().find(typeid(*c));
        assert(type && "copying a component whose type was never registered");
        std::unique_ptr<Component> cc = type->clone(*c);
        cc->owner_ = copy.get();
        map.emplace_back(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.transform_.children_) {
        copy->transform_.children_.push_back(copyTree(*child, &copy->transform_, map));
    }
    return copy;
}

// Copies the tree, redirects its internal references, lists its components and links it under its
// parent, but wakes nothing. The caller goes on with bringToLife, or leaves the copy unborn.
GameObject& World::makeCopy(const GameObject& original, Transform* parent, bool cloneName) {
    std::vector<std::pair<const Object*, Object*>> map;
    std::unique_ptr<GameObject> copy = copyTree(original, parent, map);
    GameObject& g = *copy;
    if (cloneName) g.name = original.name + "(Clone)";

    // References into the original's own tree now point into the copy.
    std::sort(map.begin(), map.end());
    // Binary search in the sorted pairs. The null second member sorts before any real pointer, so
    // lower_bound lands on the entry for this key if there is one. Null as the result means the
    // reference points outside the copied tree.
    Remapper remap = [&](const Object* from) -> Object* {
        auto it = std::lower_bound(map.begin(), map.end(), std::pair<const Object*, Object*>(from, nullptr));
        return it != map.end() && it->first == from ? it->second : nullptr;
    };
    // Goes from parent to children, so slots follow tree order and a parent's components start and
    // update before those of its children. References are redirected before a component is listed.
    std::function<void(GameObject&)> adopt = [&](GameObject& o) {
        for (auto& c : o.components_) {
            const ComponentType* type = ComponentRegistry::instance().find(typeid(*c));
            for (const FieldDecl& f : type->fields) {
                if (f.remap) f.remap(*c, remap);
            }
            enlist(*c);
        }
        for (auto& ch : o.transform_.children_) adopt(*ch);
    };
    adopt(g);
    if (parent) {
        parent->children_.push_back(std::move(copy));
    } else {
        roots_.push_back(std::move(copy));
    }
    return g;
}

// By the time awake runs, the copy is linked to its parent and its references already point into
// the copy.
GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    GameObject& g = makeCopy(original, parent, true);
    bringToLife(g);
    return g;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Placed before it wakes, so awake already sees where it stands.
    GameObject& g = makeCopy(original, parent, true);
    g.transform_.setPosition(position);
    g.transform_.setRotation(rotation);
    bringToLife(g);
    return g;
}

// Keeps the original's name without the "(Clone)" ending and wakes nothing. The result has to end
// up in bringToLife or discardUnborn.
GameObject& World::copyUnborn(const GameObject& original, Transform* parent) {
    return makeCopy(original, parent, false);
}

// No callbacks run, since nothing in the tree has woken. The components must be unlisted before
// the tree is freed, because components_ and the type lists hold plain pointers to them.
void World::discardUnborn(GameObject& root) {
    assert(!root.live_ && "only unborn objects can be discarded");
    std::function<void(GameObject&)> unlistTree = [&](GameObject& o) {
        for (auto& c : o.components_) { unlist(*c); }
        for (auto& ch : o.transform_.children_) unlistTree(*ch);
    };
    unlistTree(root);
    detach(root).reset();
}

// ============================================================================================ destruction =====

void World::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice. Until destroyPending runs, the object
    // stays live and active and goes on receiving callbacks.
    if (object.pendingDestroy_ || object.isTemplate_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

// A component marked here before its first awake is never woken; activateComponent checks for
// that.
void World::destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

// Measured in game time: asked for at 10.0 with 2.5 seconds, it falls due at 12.5, and a time
// scale of 0 holds it back. The handle lets the object die earlier without harm to the entry.
void World::destroy(GameObject& object, float seconds) {
    timedDestroys_.push_back({Handle<GameObject>(&object), time_.time + seconds});
}

void World::destroyPending() {
    // Destruction callbacks may destroy more; go on until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out before it is walked, so requests made by callbacks go into a
        // fresh queue and are handled by the next turn of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : components) {
            if (Component* c = h.get()) destroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Buried objects leave their sibling lists in one sweep per list, not one erase each.
        std::vector<Roots*> lists;
        for (auto& h : objects) {
            GameObject* g = h.get();
            // The handle is empty when an object earlier in the batch was an ancestor and took
            // this one with it.
            if (!g) continue;
            Roots* list = g->transform_.parent_ ? &g->transform_.parent_->children_ : rootListOf(*g);
            bury(*g);
            if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
        }
        for (Roots* list : lists) {
            list->erase(std::remove_if(list->begin(), list->end(), [](const auto& p) { return !p->life()->alive; }),
                        list->end());
        }
    }
}

// onDisable reaches a parent before its children, while onDestroy reaches the children first.
// Clearing activeInHierarchy_ and awoken_ before the callbacks keeps either from being sent twice.
void World::retire(GameObject& object) {
    // Callbacks first (the whole tree is still intact), then the life tokens.
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        for (auto& c : object.components_) deactivateComponent(*c);
    }
    for (auto& ch : object.transform_.children_) retire(*ch);
    for (auto& c : object.components_) {
        stopRoutinesOf(*c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
}

// Ends lives in a second pass, after every callback in the tree has run, so an onDestroy can still
// reach the other objects through their handles. Memory is not released here; the callers remove
// the object from its list.
void World::bury(GameObject& object) {
    retire(object);
    std::function<void(GameObject&)> endLives = [&](GameObject& o) {
        for (auto& c : o.components_) {
            unlist(*c);
            c->endLife();
        }
        for (auto& ch : o.transform_.children_) endLives(*ch);
        o.endLife();
    };
    endLives(object);
}

void World::destroyNow(GameObject& object) {
    bury(object);
    detach(object).reset();
}

void World::destroyComponentNow(Component& c) {
    deactivateComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    unlist(c);
    auto& list = c.owner_->components_;
    // Searched for only after the callbacks, since onDisable or onDestroy may have changed the
    // object's component list. Erasing the entry frees the component.
    auto own = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (own != list.end()) list.erase(own);
}

// A slot is the component's index in components_. Because new ones are appended, slot order is
// creation order. The component enters all three phase lists, and forEachRunning drops it from
// those whose hook bit it lacks.
void World::enlist(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
    const auto slot = static_cast<std::uint32_t>(c.slot_);
    for (auto& list : phaseSlots_) list.push_back(slot);
    listByType(c);
}

// Leaves a null in place of the entry instead of closing the gap, so the slots that a running pass
// or the start queue holds keep their meaning. compactComponents closes the gaps later. A second
// call for the same component changes nothing.
void World::unlist(Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ++nullComponents_;
    }
    unlistByType(c);
}

// ============================================================================== components by type =====

void World::listByType(Component& c) {
    if (c.typeList_ != 0) return;
    const std::type_info* type = &typeid(c);
    // The index offered is the one the next type list will get, so map and vector stay in step.
    // typeList_ stores that index plus one, because 0 means not listed: the first type has index 0
    // and its members hold 1.
    auto [at, added] = typeListOf_.try_emplace(type, static_cast<std::uint32_t>(typeLists_.size()));
    if (added) typeLists_.push_back({type, {}});
    TypeList& list = typeLists_[at->second];
    c.typeList_ = at->second + 1;
    c.typeSlot_ = static_cast<std::uint32_t>(list.members.size());
    c.serial_ = ++nextSerial_;
    list.members.push_back(&c);
    noteStructureChanged();
}

void World::unlistByType(Component& c) {
    if (c.typeList_ == 0) return;
    auto& members = typeLists_[c.typeList_ - 1].members;
    // Order within a type list does not matter (answers are sorted): the last one takes the freed place.
    Component* last = members.back();
    // Removing A from A, B, C gives C, B, with C's typeSlot_ now 0. When the component is itself
    // the last, it is written over itself and then popped.
    members[c.typeSlot_] = last;
    last->typeSlot_ = c.typeSlot_;
    members.pop_back();
    c.typeList_ = 0;
    noteStructureChanged();
}

// Numbers objects depth first, parents before children, scene roots before kept ones. Siblings are
// pushed in reverse so that the first is popped first: root A with children B and C, followed by
// root D, gives 0, 1, 2, 3. Does nothing while the structure version is unchanged.
void World::numberHierarchy() const {
    if (numberedAt_ == structureVersion_) return;
    numberedAt_ = structureVersion_;
    std::uint64_t next = 0;
    std::vector<GameObject*> stack;
    for (const Roots* list : {&roots_, &kept_}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->order_ = next++;
            auto& children = g->transform_.children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
        }
    }
}

// Answers from a cache kept per queried type, sorted in hierarchy order. The returned list is the
// cache itself, and a later call for the same type may refill it, so a caller that changes the
// structure while walking needs its own copy.
const std::vector<Component*>& World::listedOfType(const std::type_info& type, bool (*is)(const Component*)) const {
    TypeQuery& q = typeQueries_[&type];
    q.is = is;
    // Which exact types are of this kind is decided once per type, on a member (a type met before its
    // first member is decided when one comes).
    for (; q.typesSeen < typeLists_.size(); ++q.typesSeen)
        q.undecided.push_back(static_cast<std::uint32_t>(q.typesSeen));
    bool decided = false;
    // One member is enough to decide, because all members of a list share one exact type. A query
    // for a base class thus collects several lists. A list that is empty now stays undecided and
    // is tried again on a later call.
    std::erase_if(q.undecided, [&](std::uint32_t index) {
        const TypeList& list = typeLists_[index];
        if (list.members.empty()) return false;
        if (q.is(list.members.front())) q.matching.push_back(index);
        decided = true;
        return true;
    });
    // The cached order holds only while nothing was added, removed or moved and no further type
    // was matched or ruled out in this call.
    if (q.orderedAt == structureVersion_ && !decided) return q.ordered;
    numberHierarchy();
    q.ordered.clear();
    for (std::uint32_t index : q.matching) {
        const auto& members = typeLists_[index].members;
        q.ordered.insert(q.ordered.end(), members.begin(), members.end());
    }
    // Components with equal order_ sit on the same object; there the serial number puts them in
    // the order they were listed.
    std::sort(q.ordered.begin(), q.ordered.end(), [](const Component* a, const Component* b) {
        return a->owner_->order_ != b->owner_->order_ ? a->owner_->order_ < b->owner_->order_ : a->serial_ < b->serial_;
    });
    q.orderedAt = structureVersion_;
    return q.ordered;
}

// Closes the gaps left by unlist and keeps the order: A, null, C becomes A, C, and C's slot goes
// from 2 to 1. Slots stored elsewhere are wrong after that, so the phase lists and the start queue
// are rebuilt at once.
void World::compactComponents() {
    if (nullComponents_ == 0) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    nullComponents_ = 0;
    rebuildFrameLists();
}

void World::rebuildFrameLists() {
    // The order must match the list indices in forEachRunning: 0 fixed, 1 update, 2 late.
    static constexpr std::uint8_t kHooks[3] = {Component::kFixedHook, Component::kUpdateHook, Component::kLateHook};
    for (auto& list : phaseSlots_) list.clear();
    toStart_.clear();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const Component& c = *components_[i];
        const auto slot = static_cast<std::uint32_t>(i);
        for (int h = 0; h < 3; ++h)
            if (c.hooks_ & kHooks[h]) phaseSlots_[h].push_back(slot);
        // Built from the flags rather than from the old queue, which also drops duplicates. A
        // component not enabled now is left out; activateComponent queues it when it is enabled
        // again.
        if (!c.started_ && c.enableNotified_) toStart_.push_back(slot);
    }
    std::make_heap(toStart_.begin(), toStart_.end(), std::greater<>());
}

// ================================================================================================ finding =====

void World::forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        // An inactive object hides its whole subtree, since nothing below it can be active. The
        // life check skips objects already buried but still in their sibling list.
        if ((!includeInactive && !g.activeInHierarchy_) || !g.life()->alive) return;
        visit(g);
        for (std::size_t i = 0; i < g.transform_.children_.size(); ++i) walk(*g.transform_.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
    for (std::size_t i = 0; i < kept_.size(); ++i) walk(*kept_[i]);
}

GameObject* World::find(std::string_view nameOrPath) const {
    // The part before the first slash must name a root; the rest is looked up below it.
    // "Canvas/Panel/OK" searches "Panel/OK" under each root called Canvas until one has an active
    // match.
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (const Roots* list : {&roots_, &kept_}) {
            for (const auto& r : *list) {
                if (r->name != head) continue;
                Transform* t = r->transform_.find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject([&](GameObject& g) {
        // The walk cannot be cut short, so the check on found keeps the first match in tree order.
        if (!found && g.name == nameOrPath) found = &g;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& g) {
        if (!found && g.tag == tag) found = &g;
    });
    return found;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& g) {
        if (g.tag == tag) out.push_back(&g);
    });
    return out;
}

// =================================================================================== templates and scenes =====

GameObject& World::createTemplate(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    // Set before any component can be attached, so that attachComponent neither lists nor wakes
    // what the template gets.
    owned->isTemplate_ = true;
    templates_.push_back(std::move(owned));
    return *templates_.back();
}

GameObject* World::findLoadedTemplate(std::string_view name) const {
    for (const auto& t : templates_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

// Loaded templates take precedence, and the provider is asked only when none has the name. Null
// means that neither has it.
GameObject* World::findTemplate(std::string_view name) {
    if (GameObject* t = findLoadedTemplate(name)) return t;
    return templateProvider_ ? templateProvider_(*this, name) : nullptr;
}

void World::setTemplateProvider(std::function<GameObject*(World&, std::string_view)> provider) {
    templateProvider_ = std::move(provider);
}

void World::clearTemplates() { templates_.clear(); }

void World::registerScene(std::string name, std::function<void(World&)> build) {
    codeScenes_.emplace_back(std::move(name), std::move(build));
}

void World::setSceneProvider(SceneProvider provider) { provider_ = std::move(provider); }

bool World::sceneExists(std::string_view name) const {
    for (const auto& [n, f] : codeScenes_) {
        if (n == name) return true;
    }
    return provider_.exists && provider_.exists(name);
}

// Only notes the request; step carries it out near the end of the frame, when the callbacks of the
// old scene are over. A second request before then replaces the first.
void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

// Loads without waiting for the end of the frame. When this returns true, the old scene's objects
// are already gone, so a caller must not go on using any of them.
bool World::loadSceneNow(const std::string& name) {
    if (!sceneExists(name)) {
        Log::error("no scene named \"" + name + "\"; staying in \"" + sceneName_ + "\"");
        return false;
    }
    return performSceneLoad(name);
}

void World::tearDownScene(const std::string& name) {
    // The old scene goes, with its onDisable / onDestroy; kept objects stay.
    for (auto& s : systems_) s->sceneLeaving(*this);
    destroyPending();
    while (!roots_.empty()) destroyNow(*roots_.back());
    destroyPending();
    compactComponents();
    // Drops timers whose object died with the scene. Timers of kept objects stay and run on in the
    // new scene.
    timedDestroys_.erase(
        std::remove_if(timedDestroys_.begin(), timedDestroys_.end(), [](const TimedDestroy& t) { return !t.object; }),
        timedDestroys_.end());
    // Renamed only after the old scene's callbacks have run, so they still see the old name.
    sceneName_ = name;
    for (auto& s : systems_) s->sceneLoading(*this, name);
}

bool World::performSceneLoad(const std::string& name) {
    for (const auto& [n, f] : codeScenes_) {
        if (n != name) continue;
        // A scene built by code makes live objects as it goes: the old scene must be gone first.
        tearDownScene(name);
        f(*this);
        wakeSceneObjects();
        return true;
    }
    // A scene from the provider is built unborn beside the old one, and the old one goes only once the new one
    // stands: a scene file that cannot be built leaves the player where they are, not in an empty world.
    destroyPending();
    // New roots are appended, so everything from this index on belongs to the new scene. With 5
    // old roots and 3 built, the new ones are 5 to 7. Pending destruction is done beforehand so
    // that it does not shift this boundary during the build.
    const std::size_t before = roots_.size();
    bool built = true;
    std::string why;
    if (provider_.build) {
        try {
            built = provider_.build(*this, name);
        } catch (const std::exception& e) {
            // An exception counts as a failed build, and its text goes into the log line below.
            built = false;
            why = std::string(": ") + e.what();
        }
    }
    if (!built) {
        // The builder discards what it made; anything unborn it left is thrown away here.
        while (roots_.size() > before && !roots_.back()->live_) discardUnborn(*roots_.back());
        Log::error("scene \"" + name + "\" could not be built" + why + "; staying in \"" + sceneName_ + "\"");
        return false;
    }
    // The new roots are set aside because tearDownScene destroys everything left in roots_. They
    // are put back once the old scene is gone.
    Roots made;
    for (std::size_t i = before; i < roots_.size(); ++i) made.push_back(std::move(roots_[i]));
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(before), roots_.end());
    tearDownScene(name);
    for (auto& r : made) roots_.push_back(std::move(r));
    wakeSceneObjects();
    return true;
}

void World::wakeSceneObjects() {
    // Everything the builder made wakes in file order; objects made live during that are already awake.
    std::vector<Handle<GameObject>> made;
    // Handles are collected first, because an awake can add roots and so make roots_ reallocate.
    for (auto& r : roots_) made.emplace_back(r.get());
    for (auto& h : made) {
        if (GameObject* g = h.get(); g && !g->live_) bringToLife(*g);
    }
}

// ======================================================================================== timed sequences =====

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to get at the exception's type. It ends here in the log and does not leave
    // resume, so one failing sequence does not break off the frame for the others.
    try {
        throw;
    } catch (const std::exception& e) { Log::error(std::string("a timed sequence failed: ") + e.what()); } catch (...) {
        Log::error("a timed sequence failed with an unknown exception");
    }
    // Counts as finished, so a parent waiting for this sequence goes on and cleanRoutines releases
    // it.
    if (state) state->done = true;
}

bool RoutineHandle::isRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    detail::RoutineState* s = h.promise().state;
    assert(s && "awaited outside a started sequence");
    const TimeState& t = currentTime();
    s->wait = kind;
    s->suspendFrame = t.frameCount;
    s->condition = condition;
    if (kind == detail::WaitKind::GameTime) s->resumeAt = t.time + seconds;
    if (kind == detail::WaitKind::RealTime) s->resumeAt = t.unscaledTime + seconds;
}

// Awaiting a sequence starts it at once on the same component, so both stop together with their
// owner. Returning false means the parent does not suspend: the child finished without waiting or
// could not start.
bool Routine::await_suspend(Handle awaiting) {
    detail::RoutineState* parent = awaiting.promise().state;
    assert(parent && "awaited outside a started sequence");
    Component* owner = parent->owner;
    RoutineHandle child = owner->world().startRoutine(*owner, std::move(*this));
    auto childState = child.state_.lock();
    if (!childState || childState->done || childState->stopped) return false;   // finished at once: go on
    parent->wait = detail::WaitKind::Child;
    parent->child = childState;
    return true;
}

// Runs the body up to its first wait before returning. From release on, the world owns the
// coroutine frame and has to destroy it on every path, including the refusal for an inactive
// object.
RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_) {
        Log::warning("a timed sequence was started on the inactive object \"" +
                     (owner.owner_ ? owner.owner_->path() : std::string("?")) + "\" and did not run");
        h.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->coroutine = h;
    state->owner = &owner;
    state->ownerLife = owner.life();
    h.promise().state = state.get();
    routines_.push_back(state);
    // Registered before the first resume, so that a stop from inside the body, such as the
    // sequence deactivating its own object, already finds it.
    owner.routines_.push_back(state.get());
    RoutineHandle handle(state);
    state->running = true;
    h.resume();
    state->running = false;
    if (h.done()) state->done = true;
    if (state->done || state->stopped) {
        // Nothing will resume it: release the frame now rather than at the next sweep.
        state->coroutine.destroy();
        state->coroutine = nullptr;
    }
    return handle;
}

// Only marks the sequence, and the child it waits on, as stopped. It may be the very one that is
// executing, so its frame is released later.
void World::stopRoutine(RoutineHandle& handle) {
    if (auto s = handle.state_.lock()) {
        s->stopped = true;
        if (s->child) s->child->stopped = true;
    }
    handle.reset();
}

void World::stopRoutinesOf(const Component& owner) {
    for (detail::RoutineState* s : owner.routines_) s->stopped = true;
}

std::size_t World::routineCount() const {
    std::size_t n = 0;
    for (const auto& s : routines_) n += (!s->done && !s->stopped) ? 1 : 0;
    return n;
}

bool World::resume(detail::RoutineState& s) {
    if (s.done || s.stopped || !s.coroutine) return false;
    // Checked before anything else touches the owner, whose pointer may dangle once its life has
    // ended.
    if (!s.ownerLife->alive) {
        s.stopped = true;
        return false;
    }
    switch (s.wait) {
        case detail::WaitKind::None:
            break;
        case detail::WaitKind::Frame:
            if (time_.frameCount <= s.suspendFrame) return false;
            break;
        case detail::WaitKind::GameTime:
            if (time_.frameCount <= s.suspendFrame || time_.time + kTimeEpsilon < s.resumeAt) return false;
            break;
        case detail::WaitKind::RealTime:
            if (time_.frameCount <= s.suspendFrame || time_.unscaledTime + kTimeEpsilon < s.resumeAt) return false;
            break;
        case detail::WaitKind::Child:
            // No frame check here: the parent may go on in the very frame in which its child
            // ended.
            if (s.child && !s.child->done && !s.child->stopped) return false;
            s.child.reset();
            break;
        case detail::WaitKind::Condition:
            if (time_.frameCount <= s.suspendFrame || (s.condition && !s.condition())) return false;
            break;
    }
    // Cleared before resuming, because the body sets its next wait during the resume and that must
    // not be overwritten.
    s.wait = detail::WaitKind::None;
    s.running = true;
    s.coroutine.resume();
    s.running = false;
    if (s.coroutine.done()) s.done = true;
    return true;
}

void World::resumeRoutines() {
    // Index loop: sequences started while resuming are appended and wait for their own next frame.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer keeps the state alive while a started sequence makes
        // routines_ grow.
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        resume(*s);
    }
    // A child that finished in this pass lets its parent go on in the same frame.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        // A parent stands before its child in routines_, as it was registered first, so the pass
        // above met it while the child was still unfinished.
        if (s->wait == detail::WaitKind::Child && s->child && (s->child->done || s->child->stopped)) resume(*s);
    }
    cleanRoutines();
}

void World::cleanRoutines() {
    auto finished = [](const std::shared_ptr<detail::RoutineState>& s) {
        // A frame that is executing must not be destroyed; running protects it until it next
        // suspends.
        return (s->done || s->stopped) && !s->running;
    };
    for (auto& s : routines_) {
        if (!finished(s)) continue;
        if (s->coroutine) {
            s->coroutine.destroy();
            s->coroutine = nullptr;
        }
        // A dead owner may already be freed, so its list is touched only while it lives.
        if (s->ownerLife->alive) std::erase(s->owner->routines_, s.get());
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

// ============================================================================================== the frame =====

template <class F>
void World::forEachRunning(std::uint8_t hook, F&& call) {
    std::vector<std::uint32_t>& list = phaseSlots_[hook == Component::kFixedHook    ? 0
                                                   : hook == Component::kUpdateHook ? 1
                                                                                    : 2];
    // Components added during the pass are appended; they have not started yet and are skipped. What is gone,
    // or has shown it has nothing for this phase, leaves the list as the pass goes.
    const std::size_t n = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = list[i];
        Component* c = slot < components_.size() ? components_[slot] : nullptr;
        if (!c || !(c->hooks_ & hook)) continue;
        // A component that is merely disabled, inactive or not started is skipped but keeps its
        // place in the list.
        if (c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) call(*c);
        // Tested again because the call itself may have cleared the bit. Surviving entries move
        // forward: with 3, 5, 8 and 5 gone, 8 moves to the second place and kept ends at 2.
        if (c->hooks_ & hook) list[kept++] = slot;
    }
    if (kept == n) return;
    // Only the part that was walked is trimmed; entries appended during the pass lie after n and
    // stay.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::startPending() {
    makeCurrent();
    // Only what became enabled and active since the last pass is looked at, in creation order. What a start
    // makes or wakes further on in that order starts in this pass too; what it wakes further back waits for
    // the next one, as in one walk over every component in order.
    std::vector<std::uint32_t> later;
    std::uint32_t at = 0;
    while (!toStart_.empty()) {
        std::pop_heap(toStart_.begin(), toStart_.end(), std::greater<>());
        const std::uint32_t slot = toStart_.back();
        toStart_.pop_back();
        Component* c = slot < components_.size() ? components_[slot] : nullptr;
        if (!c || c->started_) continue;
        // With at on 7, a start that wakes slot 4 sends it to the next pass, while a new slot 9 is
        // still ahead and starts in this one.
        if (slot < at) {
            later.push_back(slot);
            continue;
        }
        at = slot;
        // Not enabled and active now: it comes back here when it is again.
        if (!c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        // Set before the call, so that a component switched off and on within its own start is not
        // queued again.
        c->started_ = true;
        c->start();
    }
    toStart_ = std::move(later);
    std::make_heap(toStart_.begin(), toStart_.end(), std::greater<>());
}

void World::step(float realDt) {
    makeCurrent();
    TimeState& t = time_;
    // A long stall is cut to maximumDeltaTime, which limits how many fixed steps one frame must
    // catch up on. Unscaled time advances by the cut value too, and a negative input counts as
    // zero.
    float dt = std::clamp(realDt, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    // 1. start for everything that has not started, in creation order, before any of its updates and before
    //    any input: a tap in the first frame of a new scene finds the listeners its buttons bind in start.
    startPending();
    // 2. Input reaches widgets and controls.
    Input::beginFrame();
    for (auto& s : systems_) s->beginFrame(*this);
    // 3. Fixed steps: fixedUpdate, one physics step, then the contact callbacks (from the physics system).
    t.accumulator += t.deltaTime;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame. The epsilon can let a step run slightly early and leave a tiny negative rest,
    // which is set to 0 after the loop.
    while (t.accumulator + kTimeEpsilon >= t.fixedDeltaTime) {
        t.accumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        forEachRunning(Component::kFixedHook, [](Component& c) { c.fixedUpdate(); });
        // Still inside the fixed step, so contact callbacks also read the fixed length from
        // deltaTime.
        for (auto& s : systems_) s->physicsStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    if (t.accumulator < 0) t.accumulator = 0;
    // 4. update.
    forEachRunning(Component::kUpdateHook, [](Component& c) { c.update(); });
    // 5. Timed sequences whose wait is over.
    resumeRoutines();
    // 6. lateUpdate (the level camera).
    forEachRunning(Component::kLateHook, [](Component& c) { c.lateUpdate(); });
    // 7. Audio follows real time, particles scaled time.
    for (auto& s : systems_) s->advance(*this, dt, t.deltaTime);
    // 8. Destruction asked for during the frame (and timed destruction that came due).
    for (auto& td : timedDestroys_) {
        // This only queues the object; destroyPending below removes it. Entries whose object is
        // now pending or already dead are dropped in between.
        if (GameObject* g = td.object.get(); g && t.time + kTimeEpsilon >= td.at) destroy(*g);
    }
    timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                        [](const TimedDestroy& d) { return !d.object || d.object->pendingDestroy_; }),
                         timedDestroys_.end());
    destroyPending();
    // 9. A requested scene load.
    if (pendingScene_) {
        // The request is taken out and cleared before the load, so that a loadScene call from an
        // awake in the new scene survives as a request for the next frame.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        if (sceneExists(name)) {
            performSceneLoad(name);
        } else {
            Log::error("no scene named \"" + name + "\"; staying in \"" + sceneName_ + "\"");
            for (auto& sys : systems_) sys->sceneMissing(*this, name);
        }
    }
    // Comes after all passes of the frame, because it renumbers the slots they walk by.
    compactComponents();
    // A second sweep for sequences stopped by the destruction or the scene change just done.
    cleanRoutines();
    // 10. Stores flush; the driver renders after this returns.
    for (auto& s : systems_) s->endFrame(*this);
}

}   // namespace platform
