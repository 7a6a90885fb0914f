/*
 * Fits the box to the terrain on start and publishes its renderer's bounds as the flight region.
 * Until then, or without terrain, there is no region, and TVMissile treats that as having no edge.
 */
#include "game/combat/TVMissileOcclusionBox.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/fx/TextureAnimators.h"

namespace game {

void TVMissileOcclusionBox::OnStart() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    TouchPanCameraScript* panner = navigator ? navigator->touchPanCameraScript() : nullptr;
    const std::optional<engine::Bounds> terrain =
        panner ? panner->GetTerrainRootObjectBounds() : std::nullopt;
    if (!terrain) {
        SetEnabled(false);
        return;
    }
    engine::Transform& t = transform();
    t.SetPosition(terrain->center - engine::Vector3(0.0f, terrain->extents.y, 0.0f));
    t.SetRotation(engine::QuaternionIdentity());
    const engine::Vector3 size = terrain->size();
    // One scale serves all three axes: terrain of 200 by 40 by 120 gives a scale of 200.
    const float largest = std::max({size.x, size.y, size.z});
    t.SetLocalScale(engine::Vector3(largest));
    if (const auto* renderer = gameObject().GetComponentInChildren<engine::Renderer>(true))
        _tvMissileBounds = renderer->bounds();
}

void TVMissileOcclusionBox::Show() {
    // Set before activation, because OnCreate may run during it and hides a box that is not marked
    // as shown.
    _shown = true;
    if (TextureGeneralAnimator* animator = _textureGeneralAnimator.get()) {
        animator->Restart();
        // The animator may sit on a child: the box itself shows too.
        if (!gameObject().activeSelf()) gameObject().SetActive(true);
    } else {
        gameObject().SetActive(true);
    }
}

}  // namespace game
