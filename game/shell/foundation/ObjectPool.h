#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/shell/foundation/ObjectType.h"

namespace game {

class IObjectPoolInitializable;

/// A pool of instances of one template object, on a scene object of its own under the pool
/// manager's object (see `ObjectPoolManager`). An instance is free exactly when its own active
/// flag is off; being under an inactive parent does not make it free.
///
/// Whenever a scene of the build list (build index 0 or more) is unloaded, the pool disposes
/// itself: it destroys every instance it still holds, marks itself disposed and destroys its
/// own object.
class ObjectPool : public engine::Behaviour {
public:
    /// The parking place of idle instances.
    static inline const engine::Vector3 DefaultPosition{0.0f, -1000.0f, 0.0f};

    /// Makes a pool on a new scene object and fills it with `pooledAmount` idle instances.
    static ObjectPool* CreateObjectPool(std::type_index context, engine::GameObject* templateObject,
                                        ObjectType objectType, int pooledAmount, bool willGrow);
    /// The same pool, not yet filled: `Fill` fills it. The manager registers a pool before it
    /// is filled, so that copies which ask for their own pool while it fills find it.
    static ObjectPool* CreateUnfilled(std::type_index context, engine::GameObject* templateObject,
                                      ObjectType objectType, int pooledAmount, bool willGrow);
    /// Makes the idle instances of a pool made by `CreateUnfilled`.
    void Fill();
    /// True while `Fill` makes the instances.
    [[nodiscard]] bool isFilling() const { return _filling; }

    /// An active instance placed at the world position and rotation under `parent` (null: under
    /// the pool's own object), or null when the pool may not grow and every instance is in use.
    engine::GameObject* Get(const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::Transform* parent = nullptr);
    /// Destroys the instances and the pool's object; the pool is disposed from then on.
    void Dispose();

    [[nodiscard]] std::type_index context() const { return _context; }
    [[nodiscard]] engine::GameObject* templateObject() const { return _templateObject.get(); }
    [[nodiscard]] ObjectType objectType() const { return _objectType; }
    [[nodiscard]] bool isDisposed() const { return _isDisposed; }
    /// The instances made so far (destroyed ones read as empty until replaced).
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& pooledObjects() const { return _pooledObjects; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Initialize();
    /// Prepares `instance` (made from the template when null) at the given place; see the
    /// numbered steps in the source.
    void InitializeObject(engine::GameObject*& instance, engine::GameObject* templateObject,
                          const engine::Vector3& position, const engine::Quaternion& rotation,
                          engine::Transform* parent, bool active);
    void OnSceneUnloaded(engine::Scene scene);

    // One scratch list for every pool, used only within one preparation.
    static std::vector<IObjectPoolInitializable*>& ObjectPoolInitializables();

    std::type_index _context = typeid(void);
    bool _filling = false;
    engine::Ref<engine::GameObject> _templateObject;
    ObjectType _objectType = ObjectType::PlainObject;
    int _pooledAmount = 0;
    bool _willGrow = true;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
    bool _isDisposed = false;
    engine::ListenerId _unloadedListener = 0;
};

}  // namespace game
