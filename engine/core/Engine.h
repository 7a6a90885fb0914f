#pragma once

// The engine's object calls in one include for game code.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"

namespace engine {

/// Marks an object (game object or component) for destruction at the end of this frame, or
/// after `delay` seconds of game time.
inline void Destroy(Object* object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
/// Destroys at once, running the disable and destroy hooks before it returns.
inline void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
/// Keeps a root object (and its children) across scene loads.
inline void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}
/// Every live component of type T in the loaded scenes and the kept scene; with
/// `includeInactive`, those on inactive objects and disabled ones too.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (T* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    });
    return out;
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
