#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShakeSource.h"
#include "game/combat/Tower.h"
#include "game/enemies/IFadeOut.h"

namespace game {


/// The box a bought tower comes in: it hangs, descends onto the landing point turning to the
/// build point's yaw, builds the tower on landing, bursts open and dissolves. On game time.
class TowerSpawnerDeployBox : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TowerSpawnerDeployBox>& f) {
        f.Base<engine::Behaviour>();
        f.Field("deployDelay", &TowerSpawnerDeployBox::deployDelay).Min(0.0);
        f.Field("deployDuration", &TowerSpawnerDeployBox::deployDuration).Min(0.0);
        f.Field("animationCurve", &TowerSpawnerDeployBox::animationCurve);
        f.Field("explodeOpenDelay", &TowerSpawnerDeployBox::explodeOpenDelay).Min(0.0);
        f.Field("explosionOutbreakYAxisOffsetOnBoxDestruction",
                &TowerSpawnerDeployBox::explosionOutbreakYAxisOffsetOnBoxDestruction);
        f.Field("explosionForceOnBoxDestruction", &TowerSpawnerDeployBox::explosionForceOnBoxDestruction);
        f.Field("torqueScaleOnBoxDestruction", &TowerSpawnerDeployBox::torqueScaleOnBoxDestruction);
        f.Field("dissolveDelay", &TowerSpawnerDeployBox::dissolveDelay).Min(0.0);
        f.Field("cameraShakeSourceLanded", &TowerSpawnerDeployBox::cameraShakeSourceLanded);
        f.Field("cameraShakeSourceExploded", &TowerSpawnerDeployBox::cameraShakeSourceExploded);
    }
    // Given by the spawner.
    engine::Ref<engine::GameObject> towersRoot;
    engine::Ref<Tower> towerTemplate;
    engine::Vector3 endPosition{0.0f};
    float targetYRotation = 0.0f;  ///< degrees
    // Editor-set.
    float deployDelay = 1.0f;     ///< seconds hanging before the descent
    float deployDuration = 3.0f;  ///< seconds of descent
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float explodeOpenDelay = 1.0f;  ///< seconds from landing to the burst
    float explosionOutbreakYAxisOffsetOnBoxDestruction = 130.0f;
    float explosionForceOnBoxDestruction = 50.0f;
    float torqueScaleOnBoxDestruction = 0.5f;
    float dissolveDelay = 6.0f;  ///< seconds from the burst to the dissolve
    engine::Ref<CameraShakeSource> cameraShakeSourceLanded;    ///< optional
    engine::Ref<CameraShakeSource> cameraShakeSourceExploded;  ///< optional

    /// The tower built on landing; none before.
    Tower* tower() const { return _tower.get(); }
    bool isMoving() const { return _isMoving; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Land();
    void Burst();
    static void PlayShake(CameraShakeSource* source);

    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    engine::Ref<IFadeOut> _fadeOut;
    engine::Vector3 _startPosition{0.0f};
    engine::Quaternion _startRotation = engine::QuaternionIdentity();
    engine::Quaternion _endRotation = engine::QuaternionIdentity();
    float _deployDelayStart = 0.0f;
    float _t = 0.0f;
    bool _isMoving = false;
    float _explodeOpenDelayStart = 0.0f;
    float _dissolveDelayStart = 0.0f;
    engine::Ref<Tower> _tower;
};

}  // namespace game
