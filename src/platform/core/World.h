// The world: the loaded scene, the kept objects, the template library, time, and the frame loop.
//
// One world runs at a time (World::current()); everything happens on its one thread. Drivers call
// step(realDt) once a frame; the frame's phases are listed at World::step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {

/// Clock values of the running world. Times in seconds.
struct TimeState {
    double time = 0;           // scaled game time since the world began
    double unscaledTime = 0;   // real time since the world began (capped frames)
    double fixedTime = 0;
    float deltaTime = 0;           // scaled frame time
    float unscaledDeltaTime = 0;   // real frame time, capped
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
    double accumulator = 0;
};

/// Static access to the current world's time, as behaviours expect it.
class Time {
public:
    /// Scaled frame time; inside fixedUpdate it is fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    /// Negative values are treated as 0.
    static void setTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static std::int64_t frameCount();
};

/// An engine service that takes part in the frame (input, physics, audio, the settings store...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Phase 1: input reaches widgets.
    virtual void beginFrame(World&) {}
    /// Phase 3, after every fixedUpdate of one step: simulate `dt` seconds and report contacts.
    virtual void physicsStep(World&, float dt) {}
    /// Phase 7: real and scaled frame time for audio and particles.
    virtual void advance(World&, float realDt, float scaledDt) {}
    /// Phase 9, before the old scene's objects go (what they wait for is told to them while they live).
    virtual void sceneLeaving(World&) {}
    /// Phase 9, after the old scene's objects are gone and before the new scene's are built (scene-wide
    /// settings go back to their defaults here, so the new scene starts clean).
    virtual void sceneLoading(World&, std::string_view /*sceneName*/) {}
    /// Phase 9: a load asked for a name with no scene; the world stays in its scene (a screen not made yet).
    virtual void sceneMissing(World&, std::string_view /*sceneName*/) {}
    /// After the scene load of phase 9: persistent stores flush.
    virtual void endFrame(World&) {}
};

/// Builds scenes by name (the content loader, or scenes made in code by tests).
struct SceneProvider {
    std::function<bool(std::string_view)> exists;
    /// Creates the scene's objects with World::createUnborn; the world brings them to life afterwards.
    /// Returns false (having logged why) when the scene could not be built.
    std::function<bool(World&, std::string_view)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that Time, finds and behaviours see. The last one constructed, unless changed.
    static World* current();
    void makeCurrent();

    // --- objects -------------------------------------------------------------------------------------------
    /// A new active, live object at the top of the scene or under `parent`.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// An object that is not alive yet: components added to it wait for bringToLife (scene and copy
    /// building). Under `parent`, or at the top of the scene.
    GameObject& createUnborn(std::string name, Transform* parent = nullptr);
    /// Brings an unborn tree to life: awake and onEnable in hierarchy order for its active parts.
    void bringToLife(GameObject& root);
    /// An unborn copy of `original` (a template placed in a scene file), keeping the original's name.
    GameObject& copyUnborn(const GameObject& original, Transform* parent = nullptr);
    /// Removes an unborn tree at once, without callbacks (a scene file that failed half way).
    void discardUnborn(GameObject& root);

    /// Copies an object tree (a template or a scene object). The copy is named "<name>(Clone)"; references
    /// inside the original to its own parts point to the copy's parts. It comes to life at once.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

    /// Destroys at the end of the frame (children too). Handles read as gone from then on.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// Destroys after `seconds` of scaled game time.
    void destroy(GameObject& object, float seconds);
    /// Keeps a top-level object (or the top of its hierarchy) across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // --- finding (active objects only, scene first, then kept ones, hierarchy order) -----------------------
    /// By name, or by a "Root/Child" path from a top-level object.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // Components by type come from lists the world keeps per exact type, kept in hierarchy order (and in
    // order on each object) between changes to the tree or to its components: no walk, no cast per object.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : listedOfType(typeid(T), &isOfType<T>)) {
            if (isFindable(*c)) return asType<T>(c);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : listedOfType(typeid(T), &isOfType<T>)) {
            if (isFindable(*c)) out.push_back(asType<T>(c));
        }
        return out;
    }
    /// Visits objects in hierarchy order: the scene, then the kept objects.
    void forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& keptRoots() const { return kept_; }

    // --- templates -----------------------------------------------------------------------------------------
    /// A new empty template tree in the library; its objects never come to life.
    GameObject& createTemplate(std::string name);
    /// A template by name: from the library, else from the template provider; nullptr if none.
    GameObject* findTemplate(std::string_view name);
    /// A template already in the library; never asks the provider.
    GameObject* findLoadedTemplate(std::string_view name) const;
    void setTemplateProvider(std::function<GameObject*(World&, std::string_view)> provider);
    /// Removes the template library (a content reload).
    void clearTemplates();

    // --- scenes --------------------------------------------------------------------------------------------
    /// Asks for a scene load at the end of this frame. An unknown name, or a scene that cannot be built, is
    /// logged and the current scene stays.
    void loadScene(std::string name);
    /// Loads at once (drivers, tests). False, with a logged error, for an unknown or broken scene; the current
    /// scene then stays as it was.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    /// A scene built by code; it wins over the provider's scene of the same name.
    void registerScene(std::string name, std::function<void(World&)> build);
    void setSceneProvider(SceneProvider provider);
    bool sceneExists(std::string_view name) const;

    // --- the frame -----------------------------------------------------------------------------------------
    void step(float realDt);
    /// Runs `start` for every enabled, active component that has not started yet (creation order). The frame
    /// does this before input; input delivered from code between frames (scripts, tests) calls it first, so a
    /// press on a scene that has just loaded finds the listeners its components bind in `start`.
    void startPending();
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    /// Asked by the game (leaving); drivers stop their loop when they see it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // --- used by components and transforms ----------------------------------------------------------------
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopRoutinesOf(const Component& owner);
    void reparent(GameObject& object, Transform* newParent, bool worldPositionStays);
    int rootIndex(const GameObject& object) const;
    void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void setObjectActive(GameObject& object, bool active);
    void setComponentEnabled(Component& component, bool enabled);
    /// Number of live sequences (tests and benchmarks).
    std::size_t routineCount() const;

    /// The tree's order or its set of components changed (a child moved among its siblings): answers by
    /// type are put in order again when next asked.
    void noteStructureChanged() { ++structureVersion_; }

    // --- moved transforms ----------------------------------------------------------------------------------
    /// From now on, every transform whose pose code changes (or that changes parent) is noted once until
    /// the next takeMoved: what keeps its own copy of poses (physics) then looks at those and their
    /// children only. Off by default, and nothing is noted while it is off.
    void trackMoves() { trackMoves_ = true; }
    /// The transforms noted since the last call, in the order they first moved; the list starts afresh.
    /// A transform destroyed in between is left out.
    template <class F>
    void takeMoved(F&& visit) {
        if (moved_.empty()) return;
        std::vector<Transform*> taken;
        taken.swap(moved_);
        for (Transform* t : taken) {
            if (t) t->moveNoted_ = false;
        }
        for (Transform* t : taken) {
            if (t) visit(*t);
        }
    }
    void noteMoved(Transform& t) {
        if (!trackMoves_) return;
        t.moveNoted_ = true;
        t.movedIndex_ = static_cast<std::uint32_t>(moved_.size());
        moved_.push_back(&t);
    }
    void forgetMoved(Transform& t) {
        if (t.movedIndex_ < moved_.size() && moved_[t.movedIndex_] == &t) moved_[t.movedIndex_] = nullptr;
        t.moveNoted_ = false;
    }

private:
    using Roots = std::vector<std::unique_ptr<GameObject>>;

    // --- components by type ---------------------------------------------------------------------------------
    template <class T>
    static bool isOfType(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static T* asType(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    static bool isFindable(const Component& c) { return c.owner_->activeInHierarchy_ && c.owner_->life()->alive; }
    /// Every listed component that is a `type` (checked with `is` once per exact type), in hierarchy order;
    /// active or not. Valid until the next change to the tree or to the lists.
    const std::vector<Component*>& listedOfType(const std::type_info& type, bool (*is)(const Component*)) const;
    void numberHierarchy() const;
    void listByType(Component& c);
    void unlistByType(Component& c);
    /// The tree's order or its set of components changed: ordered answers are made again when next asked.

    struct TypeList {
        const std::type_info* type;
        std::vector<Component*> members;
    };
    struct TypeQuery {
        bool (*is)(const Component*) = nullptr;
        std::vector<std::uint32_t> matching;    // type lists of its kind
        std::vector<std::uint32_t> undecided;   // type lists that were empty when they were looked at
        std::size_t typesSeen = 0;
        std::vector<Component*> ordered;
        std::uint64_t orderedAt = ~std::uint64_t(0);
    };
    std::vector<TypeList> typeLists_;   // by exact type, in the order first seen
    std::unordered_map<const std::type_info*, std::uint32_t> typeListOf_;
    mutable std::unordered_map<const std::type_info*, TypeQuery> typeQueries_;
    std::uint64_t structureVersion_ = 0;
    mutable std::uint64_t numberedAt_ = ~std::uint64_t(0);
    std::uint64_t nextSerial_ = 0;

    Roots* rootListOf(const GameObject& object);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void refreshActive(GameObject& object, bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    /// Calls `call` for every started, enabled, active component of the phase's list (`hook` one of
    /// Component's k...Hook bits), in creation order.
    template <class F>
    void forEachRunning(std::uint8_t hook, F&& call);
    /// The phase lists and the components to start, from components_ afresh (after its slots changed).
    void rebuildFrameLists();
    /// Notes a component that may start from now on (enabled and active, not started yet).
    void queueStart(Component& c);
    void resumeRoutines();
    bool resume(detail::RoutineState& state);
    void cleanRoutines();
    void destroyPending();
    void destroyNow(GameObject& object);
    /// Destruction callbacks and life tokens of a tree; it stays in its sibling list until swept.
    void bury(GameObject& object);
    void destroyComponentNow(Component& component);
    void retire(GameObject& object);
    void enlist(Component& c);
    void unlist(Component& c);
    void compactComponents();
    /// False (logged) when the scene could not be built; the current scene then stays as it was.
    bool performSceneLoad(const std::string& name);
    void tearDownScene(const std::string& name);
    void wakeSceneObjects();
    GameObject& makeCopy(const GameObject& original, Transform* parent, bool cloneName);
    std::unique_ptr<GameObject> copyTree(const GameObject& original, Transform* parent,
                                         std::vector<std::pair<const Object*, Object*>>& map);

    // Before the objects: transforms that go with them take themselves off this list.
    std::vector<Transform*> moved_;
    bool trackMoves_ = false;
    Roots roots_;
    Roots kept_;
    Roots templates_;
    std::vector<Component*> components_;   // creation order; nullptr where destroyed until compaction
    // Slots of components_, in creation order: those that may have a fixedUpdate, update or lateUpdate (a
    // component leaves a list once it shows it has none). And a heap (smallest slot first) of those that
    // became enabled and active without having started yet.
    std::vector<std::uint32_t> phaseSlots_[3];
    std::vector<std::uint32_t> toStart_;
    std::size_t nullComponents_ = 0;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct TimedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::pair<std::string, std::function<void(World&)>>> codeScenes_;
    SceneProvider provider_;
    std::function<GameObject*(World&, std::string_view)> templateProvider_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    TimeState time_;
    bool quitRequested_ = false;
};

}   // namespace platform
