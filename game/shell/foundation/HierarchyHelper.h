#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace game {

class HierarchyHelper {
public:
    /// Every T in the loaded scenes, in scene order, then root order, each root depth first,
    /// inactive objects and disabled components included. Objects kept across scene loads are
    /// not in a loaded scene and are not found.
    template <typename T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        std::vector<T*> out;
        engine::World& world = engine::World::Current();
        for (int scene : world.loadedScenes())
            for (engine::Transform* root : world.SceneRoots(scene))
                for (T* found : root->gameObject().GetComponentsInChildren<T>(true)) out.push_back(found);
        return out;
    }
};

}  // namespace game
