#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class Transform;

/// A scene object: name, tag, layer, own active flag, one transform and an ordered list of
/// components. Owned by the world; keep a `Ref<GameObject>` across frames.
class GameObject : public Object {
public:
    /// Creates an active object in the active scene (under `parent` when given) and runs the
    /// creation hooks of what is added to it from then on.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    /// Every active object with this tag in the loaded scenes.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;
    // Objects come and go all through play: their memory is recycled (see `BlockPool`).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31

    Transform& transform() const { return *_transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs `OnCreate` (first time) and `OnEnable` of this object's and its
    /// children's components; deactivating runs `OnDisable` and stops their routines.
    void SetActive(bool value);
    Scene scene() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T>
    T* AddComponent();
    /// Adds an already constructed component (the reflection layer builds them by name).
    Component* AddComponent(std::unique_ptr<Component> component, uint32_t hookMask);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Depth first in child order, the object itself first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same into `out` (cleared first), reusing its room.
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    // T may be an interface a component implements.
    template <typename T>
    static T* As(Component* c) {
        return CachedCast<T>(c);
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _constructed = false;  // false while the loader is still filling it in
    int _scene = 0;
    size_t _worldIndex = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(), detail::HookMaskOf<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (T* t = As<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (T* t = As<T>(c.get())) out.push_back(t);
    for (int i = 0; i < _transform->childCount(); ++i)
        _transform->GetChild(i)->gameObject().CollectInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform->childCount(); ++i)
        if (T* t = _transform->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go._activeInHierarchy) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
