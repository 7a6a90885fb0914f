#pragma once

#include "engine/core/GameObject.h"

namespace game {

class Extensions {
public:
    /// With `includeInactive`: the first T on the component's object or, moving up, on each
    /// parent in turn, active or not. Without it: the nearest one on an active object.
    /// T may be an interface.
    template <typename T>
    static T* GetComponentInParent(const engine::Component& component, bool includeInactive) {
        return component.gameObject().GetComponentInParent<T>(includeInactive);
    }

    /// With `includeInactive`: the T found highest up the same chain (nearest the root).
    /// Without it: the same as `GetComponentInParent` (the nearest on an active object).
    template <typename T>
    static T* GetComponentInParentTopmost(const engine::Component& component, bool includeInactive) {
        if (!includeInactive) return GetComponentInParent<T>(component, false);
        T* topmost = nullptr;
        for (const engine::Transform* t = &component.transform(); t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) topmost = found;
        return topmost;
    }

    /// Deactivates an object for the length of a scope and then puts its active state back.
    class DeactivateSection {
    public:
        explicit DeactivateSection(engine::GameObject& object)
            : _object(&object), _wasActive(object.activeSelf()) {
            object.SetActive(false);
        }
        ~DeactivateSection() {
            if (_object) _object->SetActive(_wasActive);
        }
        DeactivateSection(const DeactivateSection&) = delete;
        DeactivateSection& operator=(const DeactivateSection&) = delete;

    private:
        engine::Ref<engine::GameObject> _object;
        bool _wasActive;
    };
};

}  // namespace game
