#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {

class TypeRegistry;

/// Copies `original` and its children, as the mainstream engine's `Instantiate` does:
/// - each object's name, tag, layer, own active flag and local placement are copied; the
///   copy of the root is named "<name>(Clone)";
/// - each component is default-constructed (its run-time state starts from its initializers)
///   and given the original's field values (those listed by `Describe`) and enabled flag;
/// - every `Ref` field (and event target) that points inside the copied tree is redirected to
///   the copy; references to anything else are kept;
/// - the copy goes under `parent` (null: a root of the active scene) keeping the original's
///   local placement;
/// - `OnCreate` and `OnEnable` of the copy's components have run when it returns (for the
///   objects active in the hierarchy); `OnStart` waits for the next frame's start phase.
/// A template object (`Content::LoadTemplate`, a `Ref<GameObject>` field set to
/// {"template": ...}) is the usual original. Returns null, with a logged error, for a null
/// original or one with a component whose type is not registered.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
/// The same, with the root placed at `position` and `rotation` in world space.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
inline GameObject* Instantiate(const Ref<GameObject>& original, Transform* parent = nullptr) {
    return Instantiate(original.get(), parent);
}
inline GameObject* Instantiate(const Ref<GameObject>& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return Instantiate(original.get(), position, rotation, parent);
}

namespace detail {
/// Copies `original` and its children under `parent`, leaving the copy under construction
/// (no hook has run; the caller makes it live with `World::FinishConstruction`). Returns
/// null and sets `error` when a component's type is not registered; nothing is created then.
GameObject* CloneUnderConstruction(const GameObject& original, Transform* parent, const TypeRegistry& types,
                                   std::string& error);
Component* InstantiateComponent(const Component* original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
}  // namespace detail

/// Copies the component's object (as above) and returns the copy's matching component.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent, nullptr, nullptr));
}
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent, &position, &rotation));
}
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
    return Instantiate(original.get(), parent);
}
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const Ref<T>& original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
    return Instantiate(original.get(), position, rotation, parent);
}

}  // namespace engine
