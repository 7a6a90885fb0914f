#pragma once

#include <memory>
#include <vector>

// Pools of plain (non-scene) objects, such as the running shake records of a camera-shake
// source. Kept in their own namespace: the scene-object pool is `game::ObjectPool`.
namespace game::ObjectPooling {

template <typename T>
class ObjectPool;

/// An object a plain pool hands out.
template <typename T>
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    /// Set by the pool that hands the instance out.
    virtual void SetObjectPool(ObjectPool<T>* objectPool) = 0;
    /// Clears the instance for reuse.
    virtual void Restart() = 0;
};

/// Told when an instance has gone back to the pool.
template <typename T>
class IObjectPoolSubscriber {
public:
    virtual ~IObjectPoolSubscriber() = default;
    virtual void OnPooledObjectReleased(T* pooledObject) = 0;
};

/// A stack of idle instances of T (default-constructible, an `IPooledObject<T>`). The pool
/// owns every instance it made; an instance that is out stays owned by the pool, so handing
/// it back is `Push`, and dropping the pool ends them all.
template <typename T>
class ObjectPool {
public:
    explicit ObjectPool(int capacity) {
        _pool.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0));
        for (int i = 0; i < capacity; ++i) Push(Make());
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The top idle instance, or a new one when none is idle.
    T* Pop() {
        T* instance = nullptr;
        if (_pool.empty()) {
            instance = Make();
        } else {
            instance = _pool.back();
            _pool.pop_back();
        }
        instance->SetObjectPool(this);
        return instance;
    }
    /// Restarts the instance and keeps it for reuse; null is ignored.
    void Push(T* pooledObject, IObjectPoolSubscriber<T>* subscriber = nullptr) {
        if (!pooledObject) return;
        pooledObject->Restart();
        _pool.push_back(pooledObject);
        if (subscriber) subscriber->OnPooledObjectReleased(pooledObject);
    }
    [[nodiscard]] size_t idleCount() const { return _pool.size(); }

private:
    T* Make() {
        _owned.push_back(std::make_unique<T>());
        return _owned.back().get();
    }
    std::vector<T*> _pool;
    std::vector<std::unique_ptr<T>> _owned;
};

}  // namespace game::ObjectPooling
