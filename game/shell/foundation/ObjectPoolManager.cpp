/*
 * Maps a requesting class and a template to one pool, creating that pool on demand.
 * `CreateObjectPool` registers a pool before filling it, because copies made during the fill may
 * ask for pools themselves; the static fill depth and first ID stop such requests from recursing
 * without end. `Get` looks the pool up, makes a growing one if none is live, and leaves the choice
 * of copy to the pool. Map entries can outlast their pools, so lookups go through `Live`.
 */
#include "game/shell/foundation/ObjectPoolManager.h"

#include "engine/scene/SceneManager.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/DontDestroy.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/ObjectPool.h"

namespace game {

namespace {

// A pool awaiting destruction still has a valid pointer, so the disposed and pending flags are
// tested as well as null.
bool Live(const ObjectPool* pool) {
    return pool && !pool->isDisposed() && !pool->IsDestroyPending();
}

// Only logs; the caller still returns a pool.
void RefuseFilling(const engine::GameObject& templateObject, const std::string& why) {
    engine::Log::Error("Object pool for template object name '" + templateObject.name +
                           "' is not filled: " + why + " (a template whose copies pool themselves)",
                       &templateObject);
}

}  // namespace

ObjectPoolManager& ObjectPoolManager::instance() {
    // A manager about to be destroyed counts as none, so no new pool is hung under a dying object.
    if (ObjectPoolManager* m = _instance.get(); m && !m->IsDestroyPending()) return *m;
    auto* go = engine::GameObject::Create("ObjectPools");
    go->AddComponent<DontDestroy>();
    _instance = go->AddComponent<ObjectPoolManager>();
    return *_instance;
}

void ObjectPoolManager::OnCreate() {
    _contextualizedTemplateToObjectPools.reserve(32);
    _unloadedListener =
        engine::SceneManager::sceneUnloaded().AddListener([this](engine::Scene s) { OnSceneUnloaded(s); });
}

void ObjectPoolManager::OnDestroy() {
    engine::SceneManager::sceneUnloaded().RemoveListener(_unloadedListener);
}

void ObjectPoolManager::OnSceneUnloaded(engine::Scene scene) {
    // Drops just the references. The pools destroy themselves through their own listeners, and
    // whichever listener runs first, `Find` no longer returns them.
    if (scene.buildIndex() >= 0) _contextualizedTemplateToObjectPools.clear();
}

ObjectPool* ObjectPoolManager::Find(std::type_index context, const engine::GameObject* templateObject) const {
    if (!templateObject) return nullptr;
    auto outer = _contextualizedTemplateToObjectPools.find(context);
    if (outer == _contextualizedTemplateToObjectPools.end()) return nullptr;
    // Keyed by instance ID rather than name, so two templates with the same name get separate
    // pools.
    auto inner = outer->second.find(templateObject->GetInstanceID());
    if (inner == outer->second.end()) return nullptr;
    ObjectPool* pool = inner->second.get();
    return Live(pool) ? pool : nullptr;
}

size_t ObjectPoolManager::poolCount() const {
    size_t n = 0;
    for (const auto& [context, pools] : _contextualizedTemplateToObjectPools)
        for (const auto& [id, pool] : pools) n += Live(pool.get());
    return n;
}

ObjectPool& ObjectPoolManager::CreateObjectPool(std::type_index context, engine::GameObject* templateObject,
                                                ObjectType objectType, int pooledAmount, bool willGrow) {
    if (context == typeid(void)) throw ArgumentNullError("context");
    if (!templateObject) throw ArgumentNullError("templateObject");
    ObjectPoolManager& manager = instance();
    // Creates the inner map for a new context. The reference stays valid if other contexts are
    // added, as `unordered_map` does not move its elements.
    TemplatePools& pools = manager._contextualizedTemplateToObjectPools[context];
    const int64_t key = templateObject->GetInstanceID();
    if (auto found = pools.find(key); found != pools.end()) {
        if (ObjectPool* pool = found->second.get(); Live(pool)) {
            // The request came from inside this pool's own `Fill`. It gets the partly filled pool,
            // since filling again would recurse.
            if (pool->isFilling()) RefuseFilling(*templateObject, "its copies ask for it again");
            return *pool;
        }
        pools.erase(found);  // destroyed or disposed: made again below
    }
    // A copy made while pools fill that asks for a pool of itself (a template referring to its
    // own root, which a copy sees as itself) would fill pools of copies without end: it gets
    // its pool empty.
    const bool madeWhileFilling = _fillDepth > 0 && key > _firstFillingId;
    if (madeWhileFilling) RefuseFilling(*templateObject, "it was made while pools were being filled");
    ObjectPool* pool =
        ObjectPool::CreateUnfilled(context, templateObject, objectType, pooledAmount, willGrow);
    pool->transform().SetParent(&manager.transform(), true);
    pools.emplace(key, pool);
    // Left empty, this pool can still make copies one at a time through `Get`, provided `willGrow`
    // is set.
    if (madeWhileFilling) return *pool;
    // Only the outermost fill records an ID; nested fills raise the depth and keep comparing with
    // that first one. The pool's ID serves because the pool is made before its copies.
    if (_fillDepth++ == 0) _firstFillingId = pool->GetInstanceID();
    struct Filled {
        // Runs on return and also when `Fill` throws, so a failed fill does not leave the depth
        // raised and later templates mistaken for copies.
        ~Filled() { --_fillDepth; }
    } filled;
    pool->Fill();  // registered first, so that a copy asking for this pool finds it
    return *pool;
}

engine::GameObject* ObjectPoolManager::Get(std::type_index context, engine::GameObject* templateObject,
                                           const engine::Vector3& position, const engine::Quaternion& rotation,
                                           engine::Transform* parent) {
    if (context == typeid(void)) throw ArgumentNullError("context");
    if (!templateObject) throw ArgumentNullError("templateObject");
    ObjectPool* pool = instance().Find(context, templateObject);
    if (!pool) {
        // A dead pool counts as none: its instances are gone with it.
        pool = &CreateObjectPool(context, templateObject, ObjectType::PlainObject, 0, true);
        StabilityAPI::Log(LogEntrySeverity::Warning, "Ineffective way of creating object pool for template object name '" +
                                                         templateObject->name + "' detected.");
    }
    return pool->Get(position, rotation, parent);
}

}  // namespace game
