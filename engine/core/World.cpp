#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ComponentLists.h"
#include "engine/core/LogBus.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/time/CaptureFramerate.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Unloading and the end-of-frame destruction go round again while destruction hooks make or
// destroy objects; this many rounds at most.
constexpr int kTeardownRounds = 16;
// The per-frame hook lists, in the order of `HookBits`.
constexpr int kPhysicsStepHooks = 0;
constexpr int kFrameHooks = 1;
constexpr int kAfterFrameHooks = 2;
using HookFn = void (Component::*)();
constexpr HookFn kHookFns[kHookListCount] = {&Component::OnPhysicsStep, &Component::OnFrame,
                                             &Component::OnAfterFrame};
static_assert(kHookPhysicsStep == 1u << kPhysicsStepHooks && kHookFrame == 1u << kFrameHooks &&
              kHookAfterFrame == 1u << kAfterFrameHooks);
}  // namespace

// ---------------------------------------------------------------- hook lists

void World::HookList::Add(Component* c, int list) {
    c->_slot[list] = static_cast<int>(items.size());
    items.push_back(c);
}

void World::HookList::Remove(Component* c, int list) {
    int slot = c->_slot[list];
    if (slot < 0) return;
    items[static_cast<size_t>(slot)] = nullptr;
    c->_slot[list] = -1;
    dirty = true;
}

void World::HookList::Compact(int list) {
    if (!dirty) return;
    size_t out = 0;
    for (Component* c : items)
        if (c) {
            c->_slot[list] = static_cast<int>(out);
            items[out++] = c;
        }
    items.resize(out);
    dirty = false;
}

// ---------------------------------------------------------------- world

World::World() : _previous(g_current), _routines(std::make_unique<RoutineScheduler>()) {
    g_current = this;
    _keptScene = CreateScene("DontDestroyOnLoad", -1);
    _activeScene = CreateScene("Untitled", -1);
}

World::~World() {
    g_current = this;
    // Tear down every scene with its hooks, so components release what they hold. The world
    // goes as one, the kept scene with the others (see UnloadSceneObjects).
    std::vector<int> scenes = loadedScenes();
    scenes.push_back(_keptScene);
    UnloadSceneObjects(scenes);
    _routines.reset();
    _services.clear();
    g_current = _previous;
}

World& World::Current() {
    assert(g_current && "no engine::World exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

void World::AddService(std::unique_ptr<WorldService> service) {
    _services.push_back(std::move(service));
}

void World::RunFrames(int count, double realSeconds) {
    for (int i = 0; i < count; ++i) RunFrame(realSeconds);
}

void World::RunFrame(double realSeconds) {
    if (const int capture = CaptureFramerate::Get(); capture > 0) realSeconds = 1.0 / capture;
    Clock& c = _clock;
    // 1. Clocks, then services (pending scene loads become active here).
    ++c.frameCount;
    c.unscaledDeltaTime = static_cast<float>(realSeconds);
    c.unscaledTime += realSeconds;
    c.realtimeSinceStartup += realSeconds;
    c.deltaTime = std::min(static_cast<float>(realSeconds) * c.timeScale, c.maximumDeltaTime);
    c.time += c.deltaTime;
    LogBus::DeliverPending();  // other threads' log records reach the listeners here
    // Services are walked by index: one may be added during the walk (created on first use).
    // Input first: the hooks that scene activation runs read this frame's input too.
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnFrameInput();
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnInputSourcesUpdating();
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnFrameBegin();

    // 2. Behaviours made since the last frame start before the physics steps, so that one
    //    made in the last frame's hooks or routines takes part in the very next step.
    RunStarts();

    // 3. Fixed steps catch up with the scaled clock. A step or scale of 0 runs none. Each step
    //    first starts what the step before made (a projectile fired in OnPhysicsStep flies in
    //    the next step).
    if (c.fixedDeltaTime > 0.0f && c.timeScale > 0.0f) {
        c.fixedAccumulator += c.deltaTime;
        const double step = c.fixedDeltaTime;
        while (c.fixedAccumulator + step * 1e-5 >= step) {
            RunStarts();
            c.fixedAccumulator = std::max(0.0, c.fixedAccumulator - step);
            c.fixedTime += step;
            c.inFixedStep = true;
            RunHookList(kPhysicsStepHooks);
            for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnSimulate(c.fixedDeltaTime);
            _routines->ResumeFixedUpdate();
            c.inFixedStep = false;
        }
    }

    // 4. Starts of what the last step made, then the frame, its routines and the after-frame.
    RunStarts();
    _routines->BeginFramePass();
    RunHookList(kFrameHooks);
    _routines->ResumeFramePhase();
    RunHookList(kAfterFrameHooks);

    // 5. Rendering, then end-of-frame routines.
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnRender();
    _routines->ResumeEndOfFrame();

    // 6. Destruction is flushed last so every hook of this frame saw the objects alive.
    FlushDestroys();
}

void World::RunHookList(int list) {
    HookList& hl = _hooks[list];
    const HookFn hook = kHookFns[list];
    // Snapshot by count: what joins during the pass runs from the next one; what leaves is
    // nulled and skipped.
    const size_t n = hl.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = hl.items[i];
        // Unstarted behaviours are skipped: one made after the last start phase (in an earlier
        // pass of this frame) waits for its OnStart at the next one. No per-frame hook runs
        // before a behaviour's OnStart.
        if (!c || !c->_live || !c->_started) continue;
        Guard(*c, [&] { (c->*hook)(); });
    }
    hl.Compact(list);
}

void World::RunStarts() {
    const size_t n = _startQueue.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _startQueue[i];
        if (!c) continue;
        c->_startSlot = -1;
        _startQueue[i] = nullptr;
        if (c->_live && !c->_started) {
            c->_started = true;
            Guard(*c, [&] { c->OnStart(); });
        }
    }
    _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<std::ptrdiff_t>(n));
    for (Component* c : _startQueue)
        if (c) c->_startSlot -= static_cast<int>(n);
}

// ---------------------------------------------------------------- lifecycle

void World::Live(Component& c, bool value) {
    if (c._live == value) return;
    c._live = value;
    if (value) {
        for (int i = 0; i < kHookListCount; ++i)
            if (c._hooks & (1u << i)) _hooks[i].Add(&c, i);
        if (!c._started && c._startSlot < 0) {
            c._startSlot = static_cast<int>(_startQueue.size());
            _startQueue.push_back(&c);
        }
        Guard(c, [&] { c.OnEnable(); });
    } else {
        for (int i = 0; i < kHookListCount; ++i) _hooks[i].Remove(&c, i);
        Guard(c, [&] { c.OnDisable(); });
    }
}

void World::Unqueue(Component& c) {
    if (c._startSlot < 0) return;
    _startQueue[static_cast<size_t>(c._startSlot)] = nullptr;
    c._startSlot = -1;
}

void World::Activate(Component& c) {
    if (!c._created) {
        c._created = true;
        Guard(c, [&] { c.OnCreate(); });
    }
    if (c._enabled && c.gameObject()._activeInHierarchy && !c.IsDestroyPending()) Live(c, true);
}

void World::RefreshActive(GameObject& go, bool parentActive) {
    const bool active = go._constructed && go._activeSelf && parentActive;
    if (active != go._activeInHierarchy) {
        go._activeInHierarchy = active;
        const size_t n = go._components.size();
        for (size_t i = 0; i < n && i < go._components.size(); ++i) {
            Component& c = *go._components[i];
            if (active) {
                Activate(c);
            } else {
                _routines->StopAll(c);
                Live(c, false);
            }
            if (go._activeInHierarchy != active) return;  // a hook flipped it back
        }
    }
    // The children as they were: a hook below may re-parent or destroy any of them, or the
    // object itself (hence its handle). A child is refreshed only while it is still among the
    // object's children, which is checked without touching it. One stack serves every level
    // (and nested calls from hooks), each level its own slice by index, so a toggle allocates
    // nothing once the stack has grown.
    const std::shared_ptr<ObjectHandle> self = go.Handle();
    const size_t base = _refreshStack.size();
    _refreshStack.insert(_refreshStack.end(), go._transform->_children.begin(),
                         go._transform->_children.end());
    const size_t end = _refreshStack.size();
    for (size_t i = base; i < end && self->object; ++i) {
        Transform* child = _refreshStack[i];
        const auto& now = go._transform->_children;
        const size_t at = i - base;
        if ((at >= now.size() || now[at] != child) && std::find(now.begin(), now.end(), child) == now.end())
            continue;  // gone, or moved elsewhere by a hook (its new parent refreshed it then)
        RefreshActive(child->gameObject(), go._activeInHierarchy);
    }
    _refreshStack.resize(base);
}

void World::SetActive(GameObject& go, bool value) {
    if (go._activeSelf == value) return;
    go._activeSelf = value;
    Transform* parent = go._transform->parent();
    RefreshActive(go, parent ? parent->gameObject()._activeInHierarchy : true);
}

void World::SetEnabled(Component& c, bool value) {
    if (c._enabled == value) return;
    c._enabled = value;
    if (c._created && c.gameObject()._activeInHierarchy) Live(c, value);
}

Component* World::AddComponent(GameObject& go, std::unique_ptr<Component> component, uint32_t hookMask) {
    Component* c = component.get();
    c->_gameObject = &go;
    c->_hooks = hookMask;
    if (c->name.empty()) c->name = go.name;
    go._components.push_back(std::move(component));
    ++ComponentLists::s_changes;
    if (go._activeInHierarchy) Activate(*c);
    return c;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool construct) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    go->_transform = transform.get();
    transform->_gameObject = go;
    transform->name = go->name;
    transform->_created = true;
    go->_components.reserve(4);  // most objects have a few components: one allocation for them
    go->_components.push_back(std::move(transform));
    go->_scene = parent ? parent->gameObject()._scene : _activeScene;
    if (parent) {
        go->_transform->_parent = parent;
        ++Transform::s_parentChangeCount;
        parent->_children.push_back(go->_transform);
    } else {
        // Appended as it is: closing up the holes of destroyed roots waits for a reader.
        SceneRecord* scene = FindScene(go->_scene);
        assert(scene && "unknown scene");
        go->_transform->_rootSlot = scene->roots.size();
        scene->roots.push_back(go->_transform);
    }
    if (construct) {
        go->_constructed = true;
        RefreshActive(*go, parent ? parent->gameObject()._activeInHierarchy : true);
        ChildrenChanged(parent);
    }
    return go;
}

void World::FinishConstruction(GameObject& root) {
    // Marked in place, without a list: an instantiation allocates only what its copy is made of.
    auto mark = [](auto& self, GameObject& go) -> void {
        go._constructed = true;
        for (Transform* child : go._transform->_children) self(self, child->gameObject());
    };
    mark(mark, root);
    Transform* parent = root._transform->parent();
    RefreshActive(root, parent ? parent->gameObject()._activeInHierarchy : true);
    ChildrenChanged(parent);
}

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go._transform->_children) CollectSubtree(child->gameObject(), out);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying a transform is not allowed; destroy its game object instead");
        return;
    }
    if (!dynamic_cast<GameObject*>(object) && !dynamic_cast<Component*>(object)) {
        Log::Error("Destroy: '" + object->name + "' is neither a game object nor a component");
        return;
    }
    if (delaySeconds <= 0.0f) object->_destroyPending = true;
    _pendingDestroys.push_back({object->Handle(), _clock.time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying a transform is not allowed; destroy its game object instead");
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::FlushDestroys() {
    // Destroy hooks may destroy more; those due now are flushed in the same frame. The due
    // list is a member so that frames with delayed destructions waiting allocate nothing.
    const double now = _clock.time + 1e-9;
    for (int round = 0; !_pendingDestroys.empty(); ++round) {
        if (round == kTeardownRounds) {
            const auto due = std::count_if(_pendingDestroys.begin(), _pendingDestroys.end(),
                                           [&](const PendingDestroy& p) { return p.when <= now; });
            if (due > 0)
                Log::Error("Objects are still being destroyed by destruction hooks after " +
                           std::to_string(kTeardownRounds) + " rounds; " + std::to_string(due) +
                           " destructions are left for the next frame");
            break;
        }
        _dueDestroys.clear();
        size_t kept = 0;
        for (size_t i = 0; i < _pendingDestroys.size(); ++i) {
            PendingDestroy& p = _pendingDestroys[i];
            if (p.when <= now)
                _dueDestroys.push_back(std::move(p));
            else if (i != kept)
                _pendingDestroys[kept++] = std::move(p);
            else
                ++kept;
        }
        _pendingDestroys.resize(kept);
        if (_dueDestroys.empty()) break;
        for (auto& p : _dueDestroys)
            if (p.handle->object) DestroyImmediate(p.handle->object);
    }
    _dueDestroys.clear();
}

void World::DestroyObjectNow(GameObject& root) {
    // This depth's kept lists: a destruction a hook makes inside this one takes the next depth's.
    if (_destroyDepth == _destroyScratch.size()) {
        // Sized once for the trees play destroys (a wreck, an effect, a car with its parts), so
        // that the first of each size met in play does not grow them.
        constexpr size_t kRoom = 256;
        auto& made = _destroyScratch.emplace_back(std::make_unique<DestroyScratch>());
        made->subtree.reserve(kRoom);
        made->handles.reserve(kRoom);
        made->dying.reserve(kRoom);
        made->added.reserve(kRoom);
        made->bereaved.reserve(kRoom);
    }
    DestroyScratch& scratch = *_destroyScratch[_destroyDepth++];
    struct Release {
        World& world;
        DestroyScratch& scratch;
        ~Release() {
            // The handles go now: nothing keeps the records of the destroyed alive.
            scratch.subtree.clear();
            scratch.handles.clear();
            scratch.dying.clear();
            scratch.added.clear();
            scratch.bereaved.clear();
            --world._destroyDepth;
        }
    } release{*this, scratch};
    std::vector<GameObject*>& subtree = scratch.subtree;
    std::vector<std::shared_ptr<ObjectHandle>>& handles = scratch.handles;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        go->_destroyPending = true;
        go->_constructed = false;  // no hook brings it back to life (a re-parent in OnDestroy)
        handles.push_back(go->Handle());
    }
    // 1. Disable: routines stop, OnDisable on what was live.
    for (GameObject* go : subtree) {
        for (size_t k = 0; k < go->_components.size(); ++k) {
            Component& c = *go->_components[k];
            _routines->StopAll(c);
            Live(c, false);
        }
        go->_activeInHierarchy = false;
    }
    for (GameObject* go : subtree)
        for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnObjectDestroying(*go);
    // 2. OnDestroy for what was created. A hook may have destroyed part of the tree already.
    for (size_t i = 0; i < subtree.size(); ++i) {
        if (!handles[i]->object) continue;
        GameObject* go = subtree[i];
        for (size_t k = 0; k < go->_components.size(); ++k) {
            Component& c = *go->_components[k];
            if (c._created && !c._destroyed) {
                c._destroyed = c._destroyPending = true;
                Guard(c, [&] { c.OnDestroy(); });
            }
        }
    }
    // 3. The hooks may have reshaped the tree. Objects they put under it go with it (they would
    //    be left under a freed parent); objects they took out of it still go (step 0 keeps them
    //    from coming back to life) and leave the list they were moved to.
    //    Their own destruction hooks may put more under it: round again until none is left.
    std::vector<const Transform*>& dying = scratch.dying;
    auto isDying = [&](const Transform* t) { return std::binary_search(dying.begin(), dying.end(), t); };
    std::vector<std::shared_ptr<ObjectHandle>>& added = scratch.added;
    for (int round = 0; round < kTeardownRounds; ++round) {
        dying.clear();
        for (size_t i = 0; i < subtree.size(); ++i)
            if (handles[i]->object) dying.push_back(subtree[i]->_transform);
        std::sort(dying.begin(), dying.end());
        added.clear();
        for (size_t i = 0; i < subtree.size(); ++i)
            if (handles[i]->object)
                for (Transform* child : subtree[i]->_transform->_children)
                    if (!isDying(child)) added.push_back(child->gameObject().Handle());
        if (added.empty()) break;
        for (auto& h : added)
            if (h->object) DestroyObjectNow(static_cast<GameObject&>(*h->object));
    }
    // 4. Detach and free, children first.
    // Surviving parents that lost a child and listen for it.
    std::vector<std::shared_ptr<ObjectHandle>>& bereaved = scratch.bereaved;
    for (size_t i = subtree.size(); i-- > 0;) {
        if (!handles[i]->object) continue;
        GameObject* go = subtree[i];
        Transform* t = go->_transform;
        if (!t->_parent) {
            RemoveRoot(*t);
        } else if (!isDying(t->_parent)) {
            if (HasChildrenListener(t->_parent->gameObject())) bereaved.push_back(t->_parent->Handle());
            auto& siblings = t->_parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
            t->_parent = nullptr;
            ++Transform::s_parentChangeCount;
        }
        for (auto& c : go->_components) Unqueue(*c);
        size_t index = go->_worldIndex;
        std::swap(_objects[index], _objects.back());
        _objects[index]->_worldIndex = index;
        _objects.pop_back();
    }
    for (auto& h : bereaved)
        if (h->object) ChildrenChanged(static_cast<Transform*>(h->object));
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    _routines->StopAll(c);
    Live(c, false);
    auto handle = c.Handle();
    // A deferred Destroy marked it pending already: the hook still runs, once.
    if (c._created && !c._destroyed) {
        c._destroyed = c._destroyPending = true;
        Guard(c, [&] { c.OnDestroy(); });
    }
    if (!handle->object) return;
    Unqueue(c);
    auto it = std::find_if(go._components.begin(), go._components.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != go._components.end()) {
        go._components.erase(it);
        ++ComponentLists::s_changes;
    }
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeKept) const {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        fn(t->gameObject());
        auto children = t->_children;
        for (Transform* child : children) walk(child);
    };
    for (const auto& s : _scenes) {
        if (!s.loaded || (s.handle == _keptScene && !includeKept)) continue;
        auto roots = s.roots;
        for (Transform* r : roots)
            if (r) walk(r);
    }
}

// ---------------------------------------------------------------- scenes

int World::CreateScene(std::string name, int buildIndex) {
    int handle = _nextSceneHandle++;
    _scenes.push_back(SceneRecord{handle, std::move(name), buildIndex, true, {}});
    return handle;
}

World::SceneRecord* World::FindScene(int scene) {
    for (auto& s : _scenes)
        if (s.handle == scene) return &s;
    return nullptr;
}
const World::SceneRecord* World::FindScene(int scene) const {
    for (auto& s : _scenes)
        if (s.handle == scene) return &s;
    return nullptr;
}

void World::UnloadSceneObjects(int scene) {
    UnloadSceneObjects(std::vector<int>{scene});
}

void World::UnloadSceneObjects(const std::vector<int>& scenes) {
    // The scenes are condemned as a whole before their first root goes, as one tree's objects
    // are: the hooks that tearing down one root raises elsewhere (contact exits) must not reach
    // objects that are about to go too. Objects that those hooks make in the scenes (debris of a
    // wreck) are torn down in the next round, so none outlives its scene.
    for (int round = 0;; ++round) {
        std::vector<std::shared_ptr<ObjectHandle>> roots;
        std::vector<GameObject*> condemned;
        for (int scene : scenes)
            if (SceneRecord* s = FindScene(scene)) {
                CloseUp(*s);  // every root knows its slot: each goes in constant time
                for (Transform* r : s->roots) {
                    roots.push_back(r->gameObject().Handle());
                    CollectSubtree(r->gameObject(), condemned);
                }
            }
        if (roots.empty()) break;
        if (round == kTeardownRounds) {
            Log::Error("Objects are still being made by the destruction hooks of a scene being unloaded; " +
                       std::to_string(roots.size()) + " root objects are left");
            break;
        }
        for (GameObject* go : condemned) go->_destroyPending = true;
        // By handle: a hook may destroy a root that comes later.
        for (auto& h : roots)
            if (h->object) DestroyObjectNow(static_cast<GameObject&>(*h->object));
    }
    for (int scene : scenes)
        if (SceneRecord* s = FindScene(scene)) s->loaded = scene == _keptScene;
}

void World::RemoveScene(int scene) {
    if (scene == _keptScene) return;
    UnloadSceneObjects(scene);
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                 [&](const SceneRecord& s) { return s.handle == scene; }),
                  _scenes.end());
}

std::vector<int> World::loadedScenes() const {
    std::vector<int> out;
    for (const auto& s : _scenes)
        if (s.loaded && s.handle != _keptScene) out.push_back(s.handle);
    return out;
}

std::vector<Transform*>& World::SceneRoots(int scene) {
    SceneRecord* s = FindScene(scene);
    assert(s && "unknown scene");
    if (s->holes > 0) CloseUp(*s);
    return s->roots;
}

void World::CloseUp(SceneRecord& s) {
    size_t out = 0;
    for (Transform* t : s.roots)
        if (t) {
            t->_rootSlot = out;
            s.roots[out++] = t;
        }
    s.roots.resize(out);
    s.holes = 0;
}

void World::RemoveRoot(Transform& t) {
    SceneRecord* s = FindScene(t.gameObject()._scene);
    if (!s) return;
    auto& roots = s->roots;
    auto slotted = [&] { return t._rootSlot < roots.size() && roots[t._rootSlot] == &t; };
    // Put there by a path that keeps no slot (a sibling index change, a scene load): every root
    // is given its slot again, once.
    if (!slotted()) CloseUp(*s);
    if (!slotted()) return;
    roots[t._rootSlot] = nullptr;
    // Closed up once half is holes: each removal stays constant on average.
    if (++s->holes > 16 && s->holes * 2 > roots.size()) CloseUp(*s);
}

const std::string& World::SceneName(int scene) const {
    static const std::string none;
    const SceneRecord* s = FindScene(scene);
    return s ? s->name : none;
}
int World::SceneBuildIndex(int scene) const {
    const SceneRecord* s = FindScene(scene);
    return s ? s->buildIndex : -1;
}
bool World::SceneIsLoaded(int scene) const {
    const SceneRecord* s = FindScene(scene);
    return s && s->loaded;
}
bool World::SceneExists(int scene) const {
    return FindScene(scene) != nullptr;
}

void World::MoveToScene(GameObject& go, int scene) {
    go._scene = scene;
    for (Transform* child : go._transform->_children) MoveToScene(child->gameObject(), scene);
}

void World::HierarchyChanged(GameObject& go) {
    if (!go._constructed) return;
    Transform* parent = go._transform->parent();
    RefreshActive(go, parent ? parent->gameObject()._activeInHierarchy : true);
}

namespace {

// Scratch lists of the moved tree and its listeners, kept between calls so that a warm world
// moves objects (pooled effects, icons) without allocating. They are stacks: a hook that moves
// something else appends after its caller's part and takes its own part off again.
std::vector<GameObject*>& MovedTreeScratch() {
    static std::vector<GameObject*> list;
    return list;
}
std::vector<std::shared_ptr<ObjectHandle>>& ListenerScratch() {
    static std::vector<std::shared_ptr<ObjectHandle>> list;
    return list;
}

}  // namespace

void World::ParentChanged(GameObject& moved) {
    if (!moved._constructed) return;
    std::vector<GameObject*>& subtree = MovedTreeScratch();
    std::vector<std::shared_ptr<ObjectHandle>>& listeners = ListenerScratch();
    const size_t treeStart = subtree.size(), listenersStart = listeners.size();
    CollectSubtree(moved, subtree);
    // By handle: a hook may destroy what comes later, or move it elsewhere (it still hears).
    for (size_t i = treeStart; i < subtree.size(); ++i)
        for (const auto& c : subtree[i]->_components)
            if ((c->_hooks & kHookParentChanged) && c->_created) listeners.push_back(c->Handle());
    subtree.resize(treeStart);
    const size_t listenersEnd = listeners.size();
    for (size_t i = listenersStart; i < listenersEnd; ++i) {
        auto* c = static_cast<Component*>(listeners[i]->object);  // by index: a hook may append
        if (!c || c->_destroyPending || !c->gameObject()._constructed) continue;
        Guard(*c, [&] { c->OnParentChanged(); });
    }
    listeners.resize(listenersStart);
}

bool World::HasChildrenListener(const GameObject& go) {
    for (const auto& c : go._components)
        if (c->_hooks & kHookChildrenChanged) return true;
    return false;
}

void World::ChildrenChanged(Transform* parent) {
    if (!parent) return;
    GameObject& go = parent->gameObject();
    if (!go._constructed || go._destroyPending || !HasChildrenListener(go)) return;
    std::vector<std::shared_ptr<ObjectHandle>>& listeners = ListenerScratch();
    const size_t listenersStart = listeners.size();
    for (const auto& c : go._components)
        if ((c->_hooks & kHookChildrenChanged) && c->_created && !c->_destroyed)
            listeners.push_back(c->Handle());
    const size_t listenersEnd = listeners.size();
    for (size_t i = listenersStart; i < listenersEnd; ++i) {
        auto* c = static_cast<Component*>(listeners[i]->object);
        if (!c || c->_destroyPending || !c->gameObject()._constructed) continue;
        Guard(*c, [&] { c->OnChildrenChanged(); });
    }
    listeners.resize(listenersStart);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object._transform->root().gameObject();
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root", &object);
    if (root._scene == _keptScene) return;
    auto& roots = SceneRoots(root._scene);
    roots.erase(std::remove(roots.begin(), roots.end(), root._transform), roots.end());
    MoveToScene(root, _keptScene);
    auto& kept = SceneRoots(_keptScene);
    root._transform->_rootSlot = kept.size();
    kept.push_back(root._transform);
}

// ---------------------------------------------------------------- application notices

void World::Broadcast(const std::function<void(Component&)>& fn) {
    ForEachObject([&](GameObject& go) {
        for (size_t i = 0; i < go._components.size(); ++i) {
            Component& c = *go._components[i];
            if (c._live) Guard(c, [&] { fn(c); });
        }
    });
}

void World::SendApplicationPause(bool paused) {
    Broadcast([&](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    Broadcast([&](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
