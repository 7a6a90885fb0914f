#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShakeConfiguration.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/IAbility.h"

namespace game {

class CameraShake;

/// The laser's channelled fire ability: one beam per muzzle, shown while the `Laser` gun says
/// it is charged. Each beam is cast every frame up to a length that grows with the charge,
/// damages the health it touches by `damagePerSecond` per second times the strength, pushes the
/// body it touches in the physics step, and plays charging, burst, channelling, end and
/// overheated effects with their sounds.
///
/// The beam burns while the channel is held and not overheated, and always while charged: it
/// lasts after a release or an overheat for as long as the spin stays at the threshold.
///
/// The effect templates, `laserEndGfx` and `audioSourceTemplate` are required: without them
/// the creation step logs what is missing and disables the ability.
class FireLaserAbility : public ChanneledAbilityBase<FireLaserAbilityConfig>, public IFireAbility {
public:
    static void Describe(engine::Fields<FireLaserAbility>& f) {
        f.Base<ChanneledAbilityBase<FireLaserAbilityConfig>>();
        f.Field("_barrels", &FireLaserAbility::_barrels);
        f.Field("audioSourceTemplate", &FireLaserAbility::audioSourceTemplate);
        f.Field("cameraShakeLoopedConfiguration", &FireLaserAbility::cameraShakeLoopedConfiguration);
        f.Field("cameraShakeBurstConfiguration", &FireLaserAbility::cameraShakeBurstConfiguration);
        f.Field("material", &FireLaserAbility::material);
        f.Field("layerMask", &FireLaserAbility::layerMask);
        f.Field("range", &FireLaserAbility::range).Min(0.0);
        f.Field("startColor", &FireLaserAbility::startColor);
        f.Field("endColor", &FireLaserAbility::endColor);
        f.Field("startWidth", &FireLaserAbility::startWidth).Min(0.0);
        f.Field("endWidth", &FireLaserAbility::endWidth).Min(0.0);
        f.Field("extendCurve", &FireLaserAbility::extendCurve);
        f.Field("damagePerSecond", &FireLaserAbility::damagePerSecond);
        f.Field("pushForce", &FireLaserAbility::pushForce);
        f.Field("chargingGfx", &FireLaserAbility::chargingGfx);
        f.Field("chargingSfx", &FireLaserAbility::chargingSfx);
        f.Field("burstGfx", &FireLaserAbility::burstGfx);
        f.Field("burstSfx", &FireLaserAbility::burstSfx);
        f.Field("channelingGfx", &FireLaserAbility::channelingGfx);
        f.Field("channelingSfx", &FireLaserAbility::channelingSfx);
        f.Field("laserEndGfx", &FireLaserAbility::laserEndGfx);
    }

    /// One muzzle's beam, its effect copies and its three sound sources.
    class LaserBarrel {
    public:
        LaserBarrel(FireLaserAbility& ability, engine::Transform& barrel, engine::LineRenderer* lineRenderer);

        engine::Ref<engine::Transform> barrel;
        engine::Ref<engine::LineRenderer> lineRenderer;
        std::vector<engine::Ref<engine::ParticleSystem>> chargingGfx;
        engine::Ref<engine::ParticleSystem> burstGfx;
        std::vector<engine::Ref<engine::ParticleSystem>> channelingGfx;
        engine::Ref<engine::ParticleSystem> laserEndGfx;
        /// The latest cast's hit; the collider and transform are held weakly, so a target gone
        /// since reads as none.
        engine::Ref<engine::Collider> hitCollider;
        engine::Ref<engine::Transform> hitTransform;
        engine::Vector3 hitPoint{0.0f};
        float hitDistance = 0.0f;
        bool raycastHit = false;

        /// Makes the barrel's copy of the overheated effect, mirrored on the right-hand muzzles.
        void SetOverheatedGfxTemplate(engine::GameObject* overheatedGfxTemplate);

        void StartCharging();
        void StopCharging();
        void StartChanneling();
        void StopChanneling();
        void Burst();
        void StartCooling();
        void StopCooling();
        void UpdateChannelingSfxAudioSourceVolume(float chargeT);

        bool isCharging() const { return _isCharging; }
        bool isChanneling() const { return _isChanneling; }
        bool isCooling() const { return _isCooling; }
        engine::ParticleSystem* overheatedGfx() const { return _overheatedGfx.get(); }
        engine::AudioSource* chargingSfxAudioSource() const { return _chargingSfxAudioSource.get(); }
        engine::AudioSource* burstSfxAudioSource() const { return _burstSfxAudioSource.get(); }
        engine::AudioSource* channelingSfxAudioSource() const { return _channelingSfxAudioSource.get(); }

    private:
        bool _isCharging = false;
        engine::Ref<engine::AudioSource> _chargingSfxAudioSource;
        engine::Ref<engine::AudioSource> _burstSfxAudioSource;
        bool _isChanneling = false;
        engine::Ref<engine::AudioSource> _channelingSfxAudioSource;
        bool _isCooling = false;
        engine::Ref<engine::ParticleSystem> _overheatedGfx;
    };

    // Editor-set.
    std::vector<engine::Ref<engine::Transform>> _barrels;                  ///< the muzzles; +Z fires
    engine::Ref<engine::GameObject> audioSourceTemplate;                   ///< with a sound source; required
    engine::Ref<CameraShakeConfiguration> cameraShakeLoopedConfiguration;  ///< optional
    engine::Ref<CameraShakeConfiguration> cameraShakeBurstConfiguration;   ///< optional
    engine::Ref<engine::Material> material;                                ///< the beam's
    int layerMask = ~0;
    float range = 1000.0f;
    engine::Color startColor{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color endColor{1.0f, 0.0f, 0.0f, 1.0f};
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    engine::AnimationCurve extendCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float damagePerSecond = 10.0f;
    float pushForce = 10.0f;
    std::vector<engine::Ref<engine::GameObject>> chargingGfx;  ///< particle templates; required
    engine::Ref<engine::AudioClip> chargingSfx;
    engine::Ref<engine::GameObject> burstGfx;  ///< required
    engine::Ref<engine::AudioClip> burstSfx;
    std::vector<engine::Ref<engine::GameObject>> channelingGfx;  ///< required
    engine::Ref<engine::AudioClip> channelingSfx;
    engine::Ref<engine::GameObject> laserEndGfx;  ///< required

    const std::vector<engine::Ref<engine::Transform>>& barrels() const { return _barrels; }
    std::vector<LaserBarrel>& laserBarrels() { return _laserBarrels; }
    bool isCharged() const { return _isCharged; }
    float chargeT() const { return _chargeT; }
    float strengthMultiplier() const { return _strengthMultiplier; }
    bool laserBeamsVisible() const { return _laserBeamsVisible; }
    bool isOverheated() const { return _isOverheated; }
    void SetIsOverheated(bool value) { _isOverheated = value; }
    /// Stored only.
    float laserBeamStrengthMultiplier = 1.0f;

    /// From the gun every frame: the only writer of the charge, its fraction and the strength.
    void SetChargeState(bool isCharged, float chargeT, float strengthMultiplier);
    void ChangeLaserBeamsVisibility(bool visible);
    /// The per-frame step at once (the gun's disable puts the beams out this way).
    void ForceUpdate() { OnFrame(); }

    bool CanChannel() override;
    void Channel() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    std::vector<LaserBarrel> _laserBarrels;
    bool _laserBeamsVisible = false;
    bool _isCharged = false;
    float _chargeT = 0.0f;
    float _strengthMultiplier = 1.0f;
    std::shared_ptr<CameraShake> _cameraShakeLooped;
    bool _isOverheated = false;
};

}  // namespace game
