#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "engine/time/Time.h"
#include "game/camera/CameraShakeConfiguration.h"
#include "game/combat/FireLaserAbility.h"
#include "game/combat/Gun.h"

namespace game {

class CameraShake;
class LaserCrosshair;

/// The laser gun: while its fire ability channels, the barrels spin up; from
/// `rotationScaleThreshold` of full spin the laser is charged (the beams burn) and overheats at
/// `overheatingRate` per second; a full overheat locks it for `overheatedDuration` seconds of
/// game time while the gauge runs down. Released, the spin falls and the overheat cools. Every
/// frame it hands the charge, its fraction above the threshold and the strength
/// (`overheatingCurve` at the overheat) to the fire ability.
///
/// The heads-up display's overheat gauge and blink follow only a player-manned laser.
class Laser : public GunBase<FireLaserAbility> {
public:
    static void Describe(engine::Fields<Laser>& f) {
        f.Base<GunBase<FireLaserAbility>>();
        f.Field("overheatingRate", &Laser::overheatingRate);
        f.Field("coolingRate", &Laser::coolingRate);
        f.Field("overheatedDuration", &Laser::overheatedDuration);
        f.Field("overheatedSfx", &Laser::overheatedSfx);
        f.Field("coolingSfx", &Laser::coolingSfx);
        f.Field("overheatedGfxTemplate", &Laser::overheatedGfxTemplate);
        f.Field("overheatingCurve", &Laser::overheatingCurve);
        f.Field("isBarrelRotationEnabled", &Laser::isBarrelRotationEnabled);
        f.Field("rotationMaxSpeed", &Laser::rotationMaxSpeed);
        f.Field("rotationAcceleration", &Laser::rotationAcceleration);
        f.Field("rotationDeceleration", &Laser::rotationDeceleration);
        f.Field("rotationCurve", &Laser::rotationCurve);
        f.Field("rotationScaleThreshold", &Laser::rotationScaleThreshold);
        f.Field("cameraShakeConfiguration", &Laser::cameraShakeConfiguration);
        f.Field("cameraShakeInterpolated", &Laser::cameraShakeInterpolated);
        f.Field("cameraShakeOverheatedConfiguration", &Laser::cameraShakeOverheatedConfiguration);
    }

    // Editor-set.
    float overheatingRate = 1.0f;     ///< per second while charged and held
    float coolingRate = 1.0f;         ///< per second while released
    float overheatedDuration = 4.0f;  ///< seconds of lockout; 0 or less ends it at once
    engine::Ref<engine::AudioClip> overheatedSfx;
    engine::Ref<engine::AudioClip> coolingSfx;
    engine::Ref<engine::GameObject> overheatedGfxTemplate;  ///< particles
    engine::AnimationCurve overheatingCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    bool isBarrelRotationEnabled = false;
    float rotationMaxSpeed = 10.0f;  ///< degrees per second
    float rotationAcceleration = 1.0f;
    float rotationDeceleration = 0.5f;
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float rotationScaleThreshold = 0.8f;
    engine::Ref<CameraShakeConfiguration> cameraShakeConfiguration;  ///< the spin's; optional
    bool cameraShakeInterpolated = true;
    engine::Ref<CameraShakeConfiguration> cameraShakeOverheatedConfiguration;  ///< optional

    float currentRotationScale() const { return _currentRotationScale; }
    bool isRunning() const { return _isRunning; }
    bool isCharged() const { return _isCharged; }
    float overheatT() const { return _overheatT; }
    bool isOverheated() const { return _overheatedTime >= 0.0f; }
    float overheatedTime() const { return _overheatedTime; }
    engine::AudioSource* coolingSfxAudioSource() const { return _coolingSfxAudioSource.get(); }
    CameraShake* cameraShake() const { return _cameraShake.get(); }

    /// Stores the overheat; a player-manned laser shows it on the gauge.
    void SetOverheatT(float value);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override { Step(engine::Time::deltaTime()); }

private:
    void Step(float dt);
    void OnOverheated();
    void OnActivated();
    void OnDeactivated();
    void InterpolateCameraShake();
    void OnCharged();
    void OnDischarged();
    bool PlayerControlled();
    LaserCrosshair* Crosshair() const;
    AggregatorFloat* OnShotAggregator() const;

    float _currentRotationScale = 0.0f;
    bool _isRunning = false;
    bool _isCharged = false;
    float _overheatT = 0.0f;
    float _overheatedTime = -1.0f;
    float _onDisableTime = -1.0f;
    std::shared_ptr<CameraShake> _cameraShake;
    engine::Ref<engine::AudioSource> _coolingSfxAudioSource;
};

}  // namespace game
