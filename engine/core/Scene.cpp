/*
 * Looks everything up in the current World by handle, so a Scene kept after its removal reads as
 * nonexistent, nameless and rootless.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

bool Scene::IsValid() const { return _handle != 0 && World::Current().SceneExists(_handle); }
bool Scene::isLoaded() const { return _handle != 0 && World::Current().SceneIsLoaded(_handle); }
const std::string& Scene::name() const { return World::Current().SceneName(_handle); }
int Scene::buildIndex() const { return World::Current().SceneBuildIndex(_handle); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // SceneRoots asserts that the scene exists, so an unknown handle returns empty before reaching
    // it.
    if (!World::Current().SceneExists(_handle)) return out;
    for (Transform* t : World::Current().SceneRoots(_handle)) out.push_back(&t->gameObject());
    return out;
}

}  // namespace engine
