#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/shell/foundation/ObjectType.h"

namespace game {

class ObjectPool;

/// Owns every pool of scene objects. A pool is keyed by two things: the run-time class of the
/// component that asked for it (the context: owners pass `typeid(*this)`) and the template
/// object, so two classes using one template get two pools.
///
/// The manager sits on a persistent object "ObjectPools", made on first use. Whenever a scene
/// of the build list is unloaded it forgets every pool (each pool disposes itself on the same
/// notice), so owners create their pools when they are created, and a request after a scene
/// change builds a fresh pool.
class ObjectPoolManager : public engine::Behaviour {
public:
    /// The manager; made (object "ObjectPools" kept across scene loads) when there is none or
    /// the last one was destroyed.
    static ObjectPoolManager& instance();

    /// The pool for (context, template), made and filled when missing, destroyed or disposed.
    /// A live pool is returned unchanged: the other arguments are then ignored. A null template
    /// throws `ArgumentNullError` on "templateObject", a context of `typeid(void)` (none) on
    /// "context"; nothing is made then.
    static ObjectPool& CreateObjectPool(std::type_index context, engine::GameObject* templateObject,
                                        ObjectType objectType, int pooledAmount, bool willGrow);
    /// An active instance of the template at the world position and rotation under `parent`
    /// (null: under the pool's object), or null when the pool may not grow and is in use. A key
    /// without a live pool gets a growing plain pool with nothing made up front, and the warning
    /// "Ineffective way of creating object pool for template object name '{0}' detected.".
    static engine::GameObject* Get(std::type_index context, engine::GameObject* templateObject,
                                   const engine::Vector3& position, const engine::Quaternion& rotation,
                                   engine::Transform* parent = nullptr);

    /// The live pool for the key, or null.
    [[nodiscard]] ObjectPool* Find(std::type_index context, const engine::GameObject* templateObject) const;
    [[nodiscard]] size_t poolCount() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    using TemplatePools = std::unordered_map<int64_t, engine::Ref<ObjectPool>>;
    void OnSceneUnloaded(engine::Scene scene);

    std::unordered_map<std::type_index, TemplatePools> _contextualizedTemplateToObjectPools;
    engine::ListenerId _unloadedListener = 0;
    static inline engine::Ref<ObjectPoolManager> _instance;
    // Pools being filled, and the first object made by the outermost fill.
    static inline int _fillDepth = 0;
    static inline int64_t _firstFillingId = 0;
};

}  // namespace game
