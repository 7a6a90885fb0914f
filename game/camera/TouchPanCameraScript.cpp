#include "game/camera/TouchPanCameraScript.h"

#include "game/shell/foundation/BoundsHelper.h"

namespace game {

std::optional<engine::Bounds> TouchPanCameraScript::GetTerrainRootObjectBounds() {
    if (!_terrainBounds)
        if (engine::GameObject* root = terrainRootObject.get())
            _terrainBounds = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, true);
    return _terrainBounds;
}

}  // namespace game
