#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ObjectPool;

/// The base recycler on every pooled instance: resets the instance when it is reused and, for
/// the self-ending kinds (the subclasses), returns it to its pool when its effect has ended.
/// An instance whose own active flag goes off is parked at `ObjectPool::DefaultPosition`;
/// deactivating only a parent does not park it.
class PooledObject : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PooledObject>& f) { f.Base<engine::Behaviour>(); }

    [[nodiscard]] ObjectPool* parentPool() const { return _parentPool.get(); }
    void SetParentPool(ObjectPool* pool) { _parentPool = pool; }
    /// Returns the instance to its pool: back under the pool's object (keeping world placement,
    /// local placement for interface instances), then deactivated.
    void Disable();

    /// Creation hook: remembers the local scale and the rigid body.
    virtual void OnCreated();
    /// Reuse: restores the local scale and stops the rigid body.
    virtual void Recycle();

    void OnCreate() override { OnCreated(); }
    void OnDisable() override;

protected:
    /// Runs when the component is disabled with the instance's own active flag off: parks it.
    virtual void OnDisableInternal();

private:
    engine::Vector3 _initialLocalScale{1.0f};
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<ObjectPool> _parentPool;
};

}  // namespace game
