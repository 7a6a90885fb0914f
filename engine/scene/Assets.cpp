/*
 * Hands the request to the current world's scene service, which queues it.
 */
#include "engine/scene/Assets.h"

#include "engine/scene/SceneService.h"

namespace engine {

std::shared_ptr<AsyncOperation> Assets::UnloadUnusedAssets() {
    return SceneService::Current().QueueUnloadUnusedAssets();
}

}  // namespace engine
