/*
 * Passes creation, activation and component adding on to the current world, and answers lookups by
 * walking the world's objects, so each search costs time in proportion to their number.
 */
#include "engine/core/GameObject.h"

#include "engine/core/BlockPool.h"
#include "engine/core/World.h"

namespace engine {

// `name` belongs to the base `Object`, so it can't go in the initializer list.
GameObject::GameObject(std::string n) { name = std::move(n); }

GameObject::~GameObject() {
    // Components go first, in reverse order, so a component's destructor may still read the
    // transform.
    while (!_components.empty()) _components.pop_back();
}

void* GameObject::operator new(size_t size) {
    return detail::PooledNew<GameObject>(size);
}
// The destructor is virtual, so `size` is that of the object's real class.
void GameObject::operator delete(void* p, size_t size) {
    detail::PooledDelete<GameObject>(p, size);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view n) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& go) {
        // The callback can't stop the walk, so `!found` keeps the first match from being replaced
        // by later ones.
        if (!found && go.activeInHierarchy() && go.name == n) found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World::Current().ForEachObject([&](GameObject& go) {
        // These are plain pointers, good until the objects are destroyed.
        if (go.activeInHierarchy() && go.tag == t) out.push_back(&go);
    });
    return out;
}

void GameObject::SetActive(bool value) { World::Current().SetActive(*this, value); }

Scene GameObject::scene() const { return Scene(_scene); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t hookMask) {
    return World::Current().AddComponent(*this, std::move(component), hookMask);
}

}  // namespace engine
