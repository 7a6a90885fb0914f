#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShake.h"

namespace game {

/// Plays camera shakes on one camera. After every frame's updates it multiplies the running
/// shakes (newest outermost) into the camera's view matrix, so a shake never moves a
/// transform; when the last shake ends the camera follows its transform again.
///
/// A shaker on an object without a camera follows `CameraNavigator.currentCamera`, taking that
/// camera's pose each frame; the first such shaker is the global one.
class CameraShaker : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraShaker>& f) { f.Base<engine::Behaviour>(); }

    /// Turns view space (looking down +Z after the shakes) into the camera's, looking down -Z.
    static inline const engine::Matrix4x4 DownTheNegativeZAxisMatrix =
        engine::TRS(engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                    engine::Vector3(1.0f, 1.0f, -1.0f));
    static inline engine::Ref<CameraShaker> globalShakerInstance;

    /// A new shake (multiplier 1) started with `configuration`, put in front of the running
    /// ones; none (and an error) without a configuration.
    std::shared_ptr<CameraShake> Play(CameraShakeConfiguration* configuration);
    /// `Play` of each configuration, in order.
    std::vector<std::shared_ptr<CameraShake>> Play(
        const std::vector<engine::Ref<CameraShakeConfiguration>>& configurations);
    /// Stops and drops every shake; the camera follows its transform again.
    void StopAll();

    [[nodiscard]] engine::Camera* camera() const { return _camera.get(); }
    [[nodiscard]] bool syncWithCurrentCamera() const { return _syncWithCurrentCamera; }
    [[nodiscard]] int shakeCount() const { return static_cast<int>(_cameraShakes.size()); }

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> _camera;
    bool _syncWithCurrentCamera = false;
    std::vector<std::shared_ptr<CameraShake>> _cameraShakes;  // newest first
};

}  // namespace game
