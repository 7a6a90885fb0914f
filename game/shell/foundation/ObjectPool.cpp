/*
 * Creates, hands out and tears down the reusable copies of one template. Filling, reuse,
 * replacement and growth all pass through `InitializeObject`, which places a copy, gives it a
 * recycler, sets its active flag and resets its components. `Get` reads that active flag to find a
 * free copy, so switching a copy off is what returns it to the pool. Unloading a scene of the
 * build list leads to `Dispose`, which ends the pool together with its copies.
 */
#include "game/shell/foundation/ObjectPool.h"

#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/ObjectType.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"

namespace game {

namespace {

// Appends every component of `t`'s object and its descendants (inactive ones included) that
// implements the interface, without a list of its own.
void CollectInitializables(engine::Transform& t, std::vector<IObjectPoolInitializable*>& out) {
    for (const auto& c : t.gameObject().components())
        if (auto* i = dynamic_cast<IObjectPoolInitializable*>(c.get())) out.push_back(i);
    // Parents come before their children, so a parent's components are reset first.
    for (int i = 0; i < t.childCount(); ++i) CollectInitializables(*t.GetChild(i), out);
}

// Picks the recycler class for the pool's object type. `InterfaceObject` shares the plain
// recycler; what sets it apart is how `InitializeObject` reparents it. A value outside the enum
// throws.
PooledObject* AddRecycler(engine::GameObject& instance, ObjectType type) {
    switch (type) {
        case ObjectType::PlainObject:
        case ObjectType::InterfaceObject:
            return instance.AddComponent<PooledObject>();
        case ObjectType::ParticleSystem:
            return instance.AddComponent<ParticleSystemDisable>();
        case ObjectType::AudioSource:
            return instance.AddComponent<AudioSourceDisable>();
        case ObjectType::TrailRenderer:
            return instance.AddComponent<TrailRendererDisable>();
        case ObjectType::CameraShakeSource:
            return instance.AddComponent<CameraShakeSourceDisable>();
    }
    throw ArgumentOutOfRangeError("_objectType", static_cast<long long>(type));
}

}  // namespace

std::vector<IObjectPoolInitializable*>& ObjectPool::ObjectPoolInitializables() {
    // Built on first use and shared by reference, so its storage is reused from one preparation to
    // the next.
    static std::vector<IObjectPoolInitializable*> list = [] {
        std::vector<IObjectPoolInitializable*> l;
        l.reserve(32);
        return l;
    }();
    return list;
}

ObjectPool* ObjectPool::CreateUnfilled(std::type_index context, engine::GameObject* templateObject,
                                       ObjectType objectType, int pooledAmount, bool willGrow) {
    // Checked before the scene object is made, so a null template leaves no empty pool object
    // behind.
    if (!templateObject) throw ArgumentNullError("templateObject");
    auto* go = engine::GameObject::Create("ObjectPool " + templateObject->name);
    auto* pool = go->AddComponent<ObjectPool>();
    pool->_context = context;
    pool->_templateObject = templateObject;
    pool->_objectType = objectType;
    // A negative amount becomes 0, which keeps the cast to `size_t` in `Initialize` from turning
    // it into a huge reservation.
    pool->_pooledAmount = std::max(pooledAmount, 0);
    pool->_willGrow = willGrow;
    return pool;
}

ObjectPool* ObjectPool::CreateObjectPool(std::type_index context, engine::GameObject* templateObject,
                                         ObjectType objectType, int pooledAmount, bool willGrow) {
    ObjectPool* pool = CreateUnfilled(context, templateObject, objectType, pooledAmount, willGrow);
    pool->Fill();
    return pool;
}

void ObjectPool::Fill() {
    // `ObjectPoolManager` reads this flag to notice a copy that asks for the very pool being
    // filled.
    _filling = true;
    Initialize();
    _filling = false;
}

void ObjectPool::OnCreate() {
    // The listener captures `this`, so its id is kept for `OnDestroy` to remove it before the pool
    // is gone.
    _unloadedListener =
        engine::SceneManager::sceneUnloaded().AddListener([this](engine::Scene s) { OnSceneUnloaded(s); });
}

void ObjectPool::OnDestroy() {
    engine::SceneManager::sceneUnloaded().RemoveListener(_unloadedListener);
}

void ObjectPool::OnSceneUnloaded(engine::Scene scene) {
    // Scenes with a negative build index leave the pool alone, and the flag stops a second
    // disposal while the object still awaits destruction.
    if (scene.buildIndex() >= 0 && !_isDisposed) Dispose();
}

void ObjectPool::Initialize() {
    _pooledObjects.clear();
    _pooledObjects.reserve(static_cast<size_t>(_pooledAmount));
    for (int i = 0; i < _pooledAmount; ++i) {
        // Null on every pass, which makes `InitializeObject` create a new copy; it is parked
        // inactive and so counts as free.
        engine::GameObject* instance = nullptr;
        InitializeObject(instance, _templateObject.get(), DefaultPosition, engine::Quaternion(1, 0, 0, 0), nullptr,
                         false);
        _pooledObjects.emplace_back(instance);
    }
}

// `instance` is both input and output: null asks for a new copy and receives it, anything else is
// prepared for reuse.
void ObjectPool::InitializeObject(engine::GameObject*& instance, engine::GameObject* templateObject,
                                  const engine::Vector3& position, const engine::Quaternion& rotation,
                                  engine::Transform* parent, bool active) {
    // For `InterfaceObject` the local transform values survive a change of parent; for other types
    // the world placement does.
    const bool keepWorld = _objectType != ObjectType::InterfaceObject;
    engine::Transform* home = &transform();
    // Noted now because `instance` is no longer null after the next step, and step 4 must still
    // tell the two cases apart.
    const bool existing = instance != nullptr;
    // 1. A new instance comes from the template, placed at once.
    if (!existing) {
        instance = engine::Instantiate(templateObject, position, rotation, parent ? parent : home);
        if (!instance) throw ArgumentNullError("templateObject");
    } else if (instance->transform().parent()) {
        // 2. Back under the pool first, wherever its owner left it.
        instance->transform().SetParent(home, keepWorld);
    }
    // 3. The recycler: the one the object type names, unless the instance carries one.
    PooledObject* recycler = instance->GetComponent<PooledObject>();
    if (!recycler)
        recycler = AddRecycler(*instance, _objectType);
    else
        recycler->Recycle();
    // 4. An existing instance is placed where it was asked for.
    if (existing) {
        // Parent first, then placement: the position and rotation are world values, and a later
        // change of parent that keeps local values would shift them.
        instance->transform().SetParent(parent ? parent : home, keepWorld);
        instance->transform().SetPositionAndRotation(position, rotation);
    }
    // 5. Owned by this pool, active as asked.
    recycler->SetParentPool(this);
    // Switched on only after placement, so the copy does not become active at its old or parked
    // position.
    instance->SetActive(active);
    // 6. Every initializable component of the instance is reset.
    auto& initializables = ObjectPoolInitializables();
    initializables.clear();
    CollectInitializables(instance->transform(), initializables);
    for (IObjectPoolInitializable* i : initializables)
        if (i) i->Reinitialize();
    // Leaves no pointers to components that may be destroyed before the next preparation.
    initializables.clear();
}

engine::GameObject* ObjectPool::Get(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent) {
    // The first usable slot wins. With slots in use, idle, destroyed, the second is reused and the
    // third stays empty until a later search reaches it.
    for (engine::Ref<engine::GameObject>& slot : _pooledObjects) {
        engine::GameObject* instance = slot.get();
        // Replacement works even when the pool may not grow, since the number of slots stays the
        // same.
        if (!instance || instance->IsDestroyPending()) {
            // Destroyed with the scene it was placed in: a new instance takes the slot.
            engine::GameObject* fresh = nullptr;
            InitializeObject(fresh, _templateObject.get(), position, rotation, parent, true);
            slot = fresh;
            return fresh;
        }
        if (!instance->activeSelf()) {
            InitializeObject(instance, _templateObject.get(), position, rotation, parent, true);
            return instance;
        }
    }
    // A pool with amount 0 that may not grow has no slots and ends here on every request.
    if (!_willGrow) return nullptr;
    engine::GameObject* grown = nullptr;
    InitializeObject(grown, _templateObject.get(), position, rotation, parent, true);
    // The grown copy keeps its slot, so it is found again once it is switched off.
    _pooledObjects.emplace_back(grown);
    return grown;
}

void ObjectPool::Dispose() {
    ObjectPoolInitializables().clear();
    // Copies are destroyed one by one because a copy handed out under another parent would outlive
    // the pool's own object.
    for (engine::Ref<engine::GameObject>& slot : _pooledObjects)
        if (engine::GameObject* instance = slot.get()) engine::Destroy(instance);
    _pooledObjects.clear();
    _isDisposed = true;
    engine::Destroy(&gameObject());
}

}  // namespace game
