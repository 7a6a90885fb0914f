#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

/// Shared between an object and every `Ref` to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

/// Thrown when an empty or destroyed `Ref` is dereferenced.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& typeName);
};

/// Base of everything the engine owns: game objects, components and assets.
/// An object lives until it is destroyed; `Ref`s to it then read as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    [[nodiscard]] int64_t GetInstanceID() const { return _instanceId; }
    /// True once destruction is pending or done; a pending object still reads through `Ref`
    /// until the end of the frame.
    [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

private:
    friend class World;
    friend class GameObject;
    int64_t _instanceId;
    bool _destroyPending = false;
    std::shared_ptr<ObjectHandle> _handle;
};

std::string DemangledName(const std::type_info& type);

/// Weak handle to an engine object (or to an interface a component implements). Empty after
/// the object is destroyed. `get()` returns null when empty; `*` and `->` throw
/// `MissingReferenceError`. Pointing it at something that is not an engine object (an interface
/// implemented by a plain class) is a programming error, asserted.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* object = nullptr) {
        if (!object) {
            _handle.reset();
            _object = nullptr;
            return;
        }
        Object* base = AsObject(object);
        // Without an engine object there is no liveness to follow: the Ref would read empty.
        assert(base && "Ref<T> to something that is not an engine object");
        _handle = base ? base->Handle() : nullptr;
        _object = object;
    }

    [[nodiscard]] T* get() const { return (_handle && _handle->object) ? _object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    /// True when both refer to the same live object, or both are empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    /// The untyped handle, for the reflection layer.
    const std::shared_ptr<ObjectHandle>& handle() const { return _handle; }

private:
    static Object* AsObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<Object*>(object);
        else
            return dynamic_cast<Object*>(object);
    }
    T& Deref() const {
        T* object = get();
        if (!object) throw MissingReferenceError(DemangledName(typeid(T)));
        return *object;
    }

    std::shared_ptr<ObjectHandle> _handle;
    T* _object = nullptr;
};

}  // namespace engine
