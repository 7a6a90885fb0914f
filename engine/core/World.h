#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/time/Clock.h"

namespace engine {

class RoutineScheduler;

/// An engine area that takes part in the frame (physics, scenes, rendering). Services are
/// called in the order they were added.
class WorldService {
public:
    virtual ~WorldService() = default;
    /// Start of a frame, after the clocks advanced and before anything else: input applies
    /// the events queued since the last frame, so every hook of the frame reads the same input.
    virtual void OnFrameInput() {}
    /// Start of a frame, after every service's `OnFrameInput`: the "input sources updating"
    /// step. The input-mapping layer has its custom controllers fed and evaluates the actions
    /// here, so the scene loads, the interface and every hook of the frame read the same values.
    virtual void OnInputSourcesUpdating() {}
    /// Start of a frame, after the clocks advanced and before the fixed steps (scene loads).
    virtual void OnFrameBegin() {}
    /// Inside each fixed step, after `OnPhysicsStep` of the behaviours.
    virtual void OnSimulate(float step) {}
    /// After `OnAfterFrame`: draw and raise camera callbacks.
    virtual void OnRender() {}
    /// Before an object's components are torn down (destruction or scene unload).
    virtual void OnObjectDestroying(GameObject& object) {}
};

/// The running game: objects, scenes, clocks, routines and the frame loop.
/// One world is current at a time (`World::Current()`); the static engine calls act on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    /// Runs one frame of `realSeconds` of real time. The order, top to bottom:
    ///  1. clocks advance: unscaled by `realSeconds`, scaled by min(real * timeScale,
    ///     maximumDeltaTime); services' `OnFrameInput` (this frame's input), their
    ///     `OnInputSourcesUpdating` (the mapped actions of this frame), then their
    ///     `OnFrameBegin` (pending scene loads take effect here);
    ///  2. `OnStart` of behaviours enabled since the last frame that never started;
    ///  3. fixed steps while the accumulated scaled time holds a whole fixed step (none when the
    ///     step or the time scale is 0), each one: `OnStart` of behaviours made during the step
    ///     before, `OnPhysicsStep`, the simulation and its contact callbacks, then routines
    ///     waiting for the physics step. So an object made in one frame or step takes part in
    ///     the very next physics step;
    ///  4. `OnStart` of any made by the last step; `OnFrame` of every active, enabled behaviour
    ///     that overrides it; routines waiting for the next frame, seconds, a condition or an
    ///     operation; `OnAfterFrame`;
    ///  5. rendering (services' `OnRender`, camera callbacks); routines waiting for the end of
    ///     the frame;
    ///  6. pending destructions, last, so that everything in this frame saw the objects alive.
    void RunFrame(double realSeconds);
    /// Runs `count` frames of `realSeconds` each.
    void RunFrames(int count, double realSeconds = 1.0 / 60.0);

    Clock& clock() { return _clock; }
    RoutineScheduler& routines() { return *_routines; }

    // Services.
    void AddService(std::unique_ptr<WorldService> service);
    template <typename T>
    T* GetService() const {
        for (auto& s : _services)
            if (auto* t = CachedCast<T>(s.get())) return t;
        return nullptr;
    }

    // Objects.
    /// Creates an object in the active scene. With `construct` false the object is left under
    /// construction: no hooks run until `FinishConstruction` (the loader fills fields first).
    GameObject* CreateGameObject(std::string name, Transform* parent, bool construct = true);
    /// Makes a hierarchy built under construction live: creation and enable hooks in
    /// depth-first order, for the objects active in the hierarchy.
    void FinishConstruction(GameObject& root);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Component& component, bool value);
    Component* AddComponent(GameObject& object, std::unique_ptr<Component> component, uint32_t hookMask);
    /// Every object in the loaded scenes (and the kept scene when asked), depth first.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeKept = true) const;

    // Scenes.
    int CreateScene(std::string name, int buildIndex);
    /// Destroys every object of the scene (disable, then destroy hooks) and marks it unloaded.
    void UnloadSceneObjects(int scene);
    /// The same for several scenes at once: no object of one hears the teardown of another.
    void UnloadSceneObjects(const std::vector<int>& scenes);
    void RemoveScene(int scene);
    int activeScene() const { return _activeScene; }
    void SetActiveScene(int scene) { _activeScene = scene; }
    int keptScene() const { return _keptScene; }
    /// Loaded scenes in load order, without the kept scene.
    std::vector<int> loadedScenes() const;
    std::vector<Transform*>& SceneRoots(int scene);
    const std::string& SceneName(int scene) const;
    int SceneBuildIndex(int scene) const;
    bool SceneIsLoaded(int scene) const;
    bool SceneExists(int scene) const;
    /// Moves a root object (and its children) into the kept scene.
    void DontDestroyOnLoad(GameObject& object);

    // Called by Transform.
    void MoveToScene(GameObject& object, int scene);
    void HierarchyChanged(GameObject& object);
    /// Raises `OnParentChanged` on the moved object's tree (see the hook).
    void ParentChanged(GameObject& object);
    /// Raises `OnChildrenChanged` on the components of `parent` (see the hook); null is the root.
    void ChildrenChanged(Transform* parent);
    static bool HasChildrenListener(const GameObject& go);

    // Application notices.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    /// The operating system's low-memory signal: raises `lowMemory` (the platform calls it;
    /// tests raise it here).
    void SendLowMemory() { _lowMemory.Invoke(); }
    Event<>& lowMemory() { return _lowMemory; }
    /// Calls `fn` on every live component of the loaded and kept scenes, guarded.
    void Broadcast(const std::function<void(Component&)>& fn);

    /// Runs one hook of one component, logging an exception with the object as context.
    template <typename Fn>
    static void Guard(Component& c, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what(), &c.gameObject());
        } catch (...) {
            Log::Exception("unknown exception", &c.gameObject());
        }
    }

    bool inFixedStep() const { return _clock.inFixedStep; }
    size_t objectCount() const { return _objects.size(); }

private:
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
        void Add(Component* c, int list);
        void Remove(Component* c, int list);
        void Compact(int list);
    };
    struct SceneRecord {
        int handle;
        std::string name;
        int buildIndex;
        bool loaded = true;
        // Destroyed roots leave a null behind (found through `Transform::_rootSlot`), so that
        // destroying a root costs the same among ten or ten thousand; the list is closed up
        // before anyone else reads it.
        std::vector<Transform*> roots;
        size_t holes = 0;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectHandle> handle;
        double when;
    };
    /// The lists of one `DestroyObjectNow`, kept between calls so that destroying allocates
    /// nothing once warm; one set per nesting depth (a hook destroying inside a destruction).
    struct DestroyScratch {
        std::vector<GameObject*> subtree;
        std::vector<std::shared_ptr<ObjectHandle>> handles;
        std::vector<const Transform*> dying;
        std::vector<std::shared_ptr<ObjectHandle>> added;
        std::vector<std::shared_ptr<ObjectHandle>> bereaved;
    };

    void RunHookList(int list);
    void RunStarts();
    void RefreshActive(GameObject& object, bool parentActive);
    void Activate(Component& c);
    void Unqueue(Component& c);
    void Live(Component& c, bool value);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void FlushDestroys();
    void CloseUp(SceneRecord& s);
    void RemoveRoot(Transform& t);
    SceneRecord* FindScene(int scene);
    const SceneRecord* FindScene(int scene) const;

    World* _previous = nullptr;
    Clock _clock;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<std::unique_ptr<WorldService>> _services;
    std::vector<std::unique_ptr<GameObject>> _objects;
    HookList _hooks[kHookListCount];
    std::vector<Component*> _startQueue;
    std::vector<Transform*> _refreshStack;  // children being refreshed, see RefreshActive
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<PendingDestroy> _dueDestroys;
    std::vector<std::unique_ptr<DestroyScratch>> _destroyScratch;  // by depth, see DestroyObjectNow
    size_t _destroyDepth = 0;
    std::vector<SceneRecord> _scenes;
    int _nextSceneHandle = 1;
    int _activeScene = 0;
    int _keptScene = 0;
    Event<> _lowMemory;
};

}  // namespace engine
