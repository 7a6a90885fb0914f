#pragma once

#include "game/camera/AttachableCamera.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/shell/foundation/AggregatorFloat.h"

namespace game {

/// The camera of the gunner view, on a tower's camera mount: zoomed by its levels, with the
/// aggregator that sums the post-effect kicks of the player's shots.
class GunnerCamera : public AttachableCamera {
public:
    static void Describe(engine::Fields<GunnerCamera>& f) {
        f.Base<AttachableCamera>();
        f.Field("_gfxOnShotAggregator", &GunnerCamera::_gfxOnShotAggregator);
    }
    engine::Ref<AggregatorFloat> _gfxOnShotAggregator;  ///< required; editor-set

    /// The zoom on this object, looked up on first use.
    CameraZoomWithLevels* cameraZoomWithLevels() const {
        if (!_cameraZoomWithLevels) _cameraZoomWithLevels = gameObject().GetComponent<CameraZoomWithLevels>();
        return _cameraZoomWithLevels.get();
    }
    AggregatorFloat* gfxOnShotAggregator() const { return _gfxOnShotAggregator.get(); }

protected:
    void OnCreated() override {
        AttachableCamera::OnCreated();
        if (!_gfxOnShotAggregator)
            engine::Log::Error("The field 'Gfx On Shot Aggregator' is empty.", &gameObject());
    }

private:
    mutable engine::Ref<CameraZoomWithLevels> _cameraZoomWithLevels;
};

}  // namespace game
