#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/TypeRegistry.h"

namespace game {

/// A component base with one shared instance per derived type T.
template <typename T>
class SingletonComponent : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SingletonComponent>& f) { f.template Base<engine::Behaviour>(); }
    /// The instance: when missing or destroyed, any live T of the loaded scenes, else a T on a
    /// new object named after T.
    static T& Instance() {
        if (!_instance) {
            _instance = engine::FindObjectOfType<T>();
            if (!_instance)
                _instance = engine::GameObject::Create(engine::DemangledName(typeid(T)))->AddComponent<T>();
        }
        return *_instance;
    }
    /// True when this component is the instance; otherwise this component (not its object) is
    /// destroyed.
    bool CheckInstance() {
        if (_instance.get() == static_cast<T*>(this)) return true;
        engine::Destroy(this);
        return false;
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
