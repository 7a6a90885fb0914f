#pragma once

#include "game/camera/AttachableCamera.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/shell/foundation/AggregatorFloat.h"

namespace game {

/// The camera of the gunner view. Members so far: those of `AttachableCamera`,
/// `cameraZoomWithLevels` and `gfxOnShotAggregator` (the view's effects come with the cameras).
class GunnerCamera : public AttachableCamera {
public:
    static void Describe(engine::Fields<GunnerCamera>& f) { f.Base<AttachableCamera>(); }

    /// The zoom on the camera's object, looked up once; none without one.
    CameraZoomWithLevels* cameraZoomWithLevels() {
        if (!_zoomLooked) {
            _cameraZoomWithLevels = gameObject().GetComponentInChildren<CameraZoomWithLevels>(true);
            _zoomLooked = true;
        }
        return _cameraZoomWithLevels.get();
    }
    /// The float aggregator summing the post-effect kicks of the player's shots; may be missing.
    AggregatorFloat* gfxOnShotAggregator() {
        if (!_aggregatorLooked) {
            _gfxOnShotAggregator = gameObject().GetComponentInChildren<AggregatorFloat>(true);
            _aggregatorLooked = true;
        }
        return _gfxOnShotAggregator.get();
    }

private:
    engine::Ref<CameraZoomWithLevels> _cameraZoomWithLevels;
    engine::Ref<AggregatorFloat> _gfxOnShotAggregator;
    bool _zoomLooked = false;
    bool _aggregatorLooked = false;
};

}  // namespace game
