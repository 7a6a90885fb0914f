/*
 * Runs a charged laser with one beam per muzzle, including its effects, sounds, damage and push.
 * OnCreate checks the settings and builds a LaserBarrel for each muzzle, with its own copies of
 * the effect templates. SetChargeState feeds in the charge, OnFrame picks charging or channeling
 * effects from it, and Channel casts the beams and deals damage. Channel leaves its hit results in
 * the barrels, where OnPhysicsStep reads them to push bodies, so the push uses the latest cast.
 */
#include "game/combat/FireLaserAbility.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraShaker.h"
#include "game/combat/Health.h"
#include "game/fx/TextureAnimators.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/foundation/KeepRotation.h"

namespace game {

namespace {

/// A copy of a particle template under `parent`, at its origin, inactive and not playing on
/// activation; its world angles held as `keep` says. None without a template or particles.
engine::ParticleSystem* CopyParticles(engine::GameObject* source, engine::Transform& parent,
                                      const engine::Vector3& angles, bool x, bool y, bool z) {
    if (!source) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source, &parent);
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->transform().SetLocalPosition(engine::vec3::zero);
    copy->transform().SetLocalRotation(engine::QuaternionIdentity());
    // The true argument includes inactive objects; it is needed because the copy has just been
    // deactivated.
    for (engine::ParticleSystem* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true))
        system->main.playOnAwake = false;
    auto* keep = copy->AddComponent<KeepRotation>();
    keep->_space = engine::Space::World;
    keep->rotation = angles;
    keep->x = x;
    keep->y = y;
    keep->z = z;
    // The system on the copy's root is returned, and the helpers below start and stop its children
    // through it.
    return copy->GetComponent<engine::ParticleSystem>();
}

engine::AudioSource* CopySound(engine::GameObject* source, engine::Transform& parent, engine::AudioClip* clip,
                               bool loop) {
    if (!source) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source, &parent);
    auto* sound = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
    if (!sound) return nullptr;
    sound->playOnAwake = false;
    // The template may be set to play on awake, so a sound that has already begun is stopped
    // before the clip is replaced.
    sound->Stop();
    sound->clip = clip;
    sound->loop = loop;
    return sound;
}

void StartParticles(engine::ParticleSystem* system) {
    if (!system) return;
    // CopyParticles leaves its copies inactive, so the first start has to activate the object. The
    // emitting check makes repeated calls harmless, which matters because Channel calls this every
    // time a beam hits.
    if (!system->gameObject().activeSelf()) system->gameObject().SetActive(true);
    if (!system->isEmitting()) system->Play(true);
}

void StopParticles(engine::ParticleSystem* system) {
    // Stopping only the emission lets living particles fade out, and the object stays active for
    // the next start.
    if (system && system->isEmitting()) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void PlaySound(engine::AudioSource* source) {
    // A sound without a clip is skipped, so the clips are optional while the source template is
    // required.
    if (source && source->clip) source->Play();
}

void StopSound(engine::AudioSource* source) {
    if (source) source->Stop();
}

}  // namespace

FireLaserAbility::LaserBarrel::LaserBarrel(FireLaserAbility& ability, engine::Transform& muzzle,
                                           engine::LineRenderer* line)
    : barrel(&muzzle), lineRenderer(line) {
    // The charging, burst and channeling copies hold just their world z angle, at 0, and otherwise
    // turn with the muzzle. The beam-end effect holds all three angles and so keeps facing up
    // however the muzzle turns.
    const engine::Vector3 zero(0.0f);
    for (const auto& source : ability.chargingGfx)
        if (auto* copy = CopyParticles(source.get(), muzzle, zero, false, false, true))
            chargingGfx.emplace_back(copy);
    burstGfx = CopyParticles(ability.burstGfx.get(), muzzle, zero, false, false, true);
    for (const auto& source : ability.channelingGfx)
        if (auto* copy = CopyParticles(source.get(), muzzle, zero, false, false, true))
            channelingGfx.emplace_back(copy);
    laserEndGfx =
        CopyParticles(ability.laserEndGfx.get(), muzzle,
                      engine::EulerAngles(engine::LookRotation(engine::vec3::up)), true, true, true);
    _chargingSfxAudioSource =
        CopySound(ability.audioSourceTemplate.get(), muzzle, ability.chargingSfx.get(), false);
    _burstSfxAudioSource =
        CopySound(ability.audioSourceTemplate.get(), muzzle, ability.burstSfx.get(), false);
    _channelingSfxAudioSource =
        CopySound(ability.audioSourceTemplate.get(), muzzle, ability.channelingSfx.get(), true);
}

void FireLaserAbility::LaserBarrel::SetOverheatedGfxTemplate(engine::GameObject* overheatedGfxTemplate) {
    engine::Transform* muzzle = barrel.get();
    if (!muzzle || !overheatedGfxTemplate) return;
    engine::ParticleSystem* copy =
        CopyParticles(overheatedGfxTemplate, *muzzle, engine::Vector3(0.0f), false, false, true);
    // The side is read from the muzzle's local x: at x = 1.5 a scale of (1, 1, 1) becomes (-1, 1,
    // 1), while at x = -1.5 or 0 it stays as it is.
    if (copy && muzzle->localPosition().x > 0.0f) {
        // The right-hand muzzles mirror the smoke so both sides blow outwards.
        engine::Transform& t = copy->gameObject().transform();
        engine::Vector3 scale = t.localScale();
        scale.x = -scale.x;
        t.SetLocalScale(scale);
    }
    _overheatedGfx = copy;
}

void FireLaserAbility::LaserBarrel::StartCharging() {
    // OnFrame calls this every frame while charging; without the flag the sound would restart each
    // time.
    if (_isCharging) return;
    _isCharging = true;
    for (auto& gfx : chargingGfx) StartParticles(gfx.get());
    PlaySound(_chargingSfxAudioSource.get());
}

void FireLaserAbility::LaserBarrel::StopCharging() {
    if (!_isCharging) return;
    _isCharging = false;
    for (auto& gfx : chargingGfx) StopParticles(gfx.get());
    StopSound(_chargingSfxAudioSource.get());
}

void FireLaserAbility::LaserBarrel::StartChanneling() {
    // The same guard as for charging: the looped sound and the effects start once, on the change
    // of state.
    if (_isChanneling) return;
    _isChanneling = true;
    for (auto& gfx : channelingGfx) StartParticles(gfx.get());
    PlaySound(_channelingSfxAudioSource.get());
}

void FireLaserAbility::LaserBarrel::StopChanneling() {
    if (!_isChanneling) return;
    _isChanneling = false;
    for (auto& gfx : channelingGfx) StopParticles(gfx.get());
    StopSound(_channelingSfxAudioSource.get());
}

// Burst keeps no state flag; ChangeLaserBeamsVisibility calls it once, when the beams turn on.
void FireLaserAbility::LaserBarrel::Burst() {
    StartParticles(burstGfx.get());
    PlaySound(_burstSfxAudioSource.get());
}

void FireLaserAbility::LaserBarrel::StartCooling() {
    // The cooling flag does not guard against repeated calls; StartParticles does that by skipping
    // a system that is already emitting.
    _isCooling = true;
    StartParticles(_overheatedGfx.get());
}

void FireLaserAbility::LaserBarrel::StopCooling() {
    _isCooling = false;
    StopParticles(_overheatedGfx.get());
}

void FireLaserAbility::LaserBarrel::UpdateChannelingSfxAudioSourceVolume(float chargeT) {
    if (engine::AudioSource* source = _channelingSfxAudioSource.get()) source->SetVolume(chargeT);
}

void FireLaserAbility::OnCreate() {
    ChanneledAbilityBase::OnCreate();
    // Problems are collected rather than returned on at once, so one run logs all of them before
    // the component is disabled.
    bool complete = true;
    if (chargingGfx.empty()) {
        engine::Log::Error("Laser 'chargingGfx' is empty.", &gameObject());
        complete = false;
    }
    if (!burstGfx) {
        engine::Log::Error("Laser 'burstGfx' is empty.", &gameObject());
        complete = false;
    }
    if (channelingGfx.empty()) {
        engine::Log::Error("Laser 'channelingGfx' is empty.", &gameObject());
        complete = false;
    }
    for (const auto& gfx : chargingGfx)
        if (!gfx) {
            engine::Log::Error("Laser 'chargingGfx' holds an empty entry.", &gameObject());
            complete = false;
        }
    for (const auto& gfx : channelingGfx)
        if (!gfx) {
            engine::Log::Error("Laser 'channelingGfx' holds an empty entry.", &gameObject());
            complete = false;
        }
    if (!laserEndGfx) {
        engine::Log::Error("Laser 'laserEndGfx' is not set.", &gameObject());
        complete = false;
    }
    if (!audioSourceTemplate || !audioSourceTemplate->GetComponent<engine::AudioSource>()) {
        engine::Log::Error("Laser 'audioSourceTemplate' is not set or has no sound source.", &gameObject());
        complete = false;
    }
    for (const auto& muzzle : _barrels)
        if (!muzzle) {
            engine::Log::Error("Laser '_barrels' holds an empty entry.", &gameObject());
            complete = false;
        }
    if (!complete) {
        SetEnabled(false);
        return;
    }
    // From here on the templates and muzzles are known to be set, so the loop can dereference each
    // muzzle without a check.
    _laserBarrels.reserve(_barrels.size());
    for (const auto& muzzle : _barrels) {
        engine::GameObject& object = muzzle->gameObject();
        auto* line = object.AddComponent<engine::LineRenderer>();
        line->SetSharedMaterial(material.get());
        line->startColor = startColor;
        line->endColor = endColor;
        line->startWidth = startWidth;
        line->endWidth = endWidth;
        // In local space point 0 stays at the muzzle and follows it by itself, so Channel has to
        // move point 1 alone. Both start at zero, and the line stays disabled until the charge is
        // complete.
        line->useWorldSpace = false;
        line->SetPositionCount(2);
        line->SetPosition(0, engine::vec3::zero);
        line->SetPosition(1, engine::vec3::zero);
        line->SetEnabled(false);
        // The beam's own material, so each beam's tiling follows its own length.
        if (material) line->material();
        auto* scroller = object.AddComponent<TextureOffsetAnimator>();
        scroller->scrollSpeed = engine::Vector2(-5.0f, 0.0f);
        _laserBarrels.emplace_back(*this, *muzzle, line);
    }
}

bool FireLaserAbility::CanChannel() {
    // A charged laser passes even after channeling ends or the weapon overheats, so its beam lasts
    // until SetChargeState clears the charge. Before that, channeling without overheating is
    // required.
    return (isChanneling() && !_isOverheated) || _isCharged;
}

void FireLaserAbility::OnFrame() {
    ChanneledAbilityBase::OnFrame();
    const bool canChannel = CanChannel();
    for (LaserBarrel& b : _laserBarrels) {
        // Both stop calls return at once when their state is already off, so running them each
        // idle frame costs next to nothing.
        if (!canChannel) {
            b.StopCharging();
            b.StopChanneling();
        } else if (_isCharged) {
            b.StopCharging();
            b.StartChanneling();
            b.UpdateChannelingSfxAudioSourceVolume(_chargeT);
        } else {
            // Reached while the ability is channeling, not overheated and not yet charged.
            b.StartCharging();
        }
    }
}

void FireLaserAbility::Channel() {
    if (!_isCharged) return;
    const float dt = engine::Time::deltaTime();
    const bool player = controllerType() == ControllerType::Player;
    MissionController* mission = MissionController::instance.get();
    Statistics* statistics = mission ? mission->statistics() : nullptr;
    // The beam grows with the charge: with a range of 100 and a curve value of 0.4, it reaches 40
    // units.
    const float length = engine::Mathf::Lerp(0.0f, range, extendCurve.Evaluate(_chargeT));
    for (LaserBarrel& b : _laserBarrels) {
        engine::Transform* muzzle = b.barrel.get();
        if (!muzzle) continue;
        const engine::Vector3 origin = muzzle->position();
        const engine::Vector3 forward = muzzle->forward();
        engine::RaycastHit hit;
        // The results are stored in the barrel for OnPhysicsStep. After a miss hitPoint means
        // nothing, so readers must check raycastHit first; hitDistance then holds the full beam
        // length.
        b.raycastHit = engine::Physics::Raycast(origin, forward, hit, length, layerMask,
                                                engine::QueryTriggerInteraction::Ignore);
        b.hitCollider = b.raycastHit ? hit.collider : nullptr;
        b.hitTransform = b.raycastHit ? hit.transform : nullptr;
        b.hitPoint = hit.point;
        b.hitDistance = b.raycastHit ? hit.distance : length;
        const engine::Vector3 end = b.raycastHit ? hit.point : origin + forward * length;
        if (engine::LineRenderer* line = b.lineRenderer.get()) {
            // The line works in local space, so the world end point is converted to the muzzle's
            // space.
            line->SetPosition(1, muzzle->InverseTransformPoint(end));
            // Tiling equals the beam length, one repeat per unit: a hit at 25 units gives 25
            // repeats, so the texture does not stretch as the beam grows.
            if (engine::Material* m = line->sharedMaterial())
                m->SetTextureScale("_MainTex", {b.hitDistance, 1.0f});
        }
        bool healthHit = false;
        if (b.raycastHit) {
            engine::GameObject* object = hit.collider ? &hit.collider->gameObject() : nullptr;
            Health* health = object ? object->GetComponentInParent<Health>(true) : nullptr;
            // Targets tagged "Objective" take no damage from the beam, and hitting one counts as
            // no health hit in the accuracy statistics.
            if (health && !health->gameObject().CompareTag("Objective")) {
                HealthOffsetInfo info;
                if (player) info.gun = GunType::LaserPrimary;
                // Scaling by the frame time makes damage independent of the frame rate: 100 per
                // second at 0.02 s and strength 0.5 takes 1 point.
                info.value = damagePerSecond * dt * _strengthMultiplier;
                health->Decrease(info);
                healthHit = true;
            }
            if (engine::ParticleSystem* endGfx = b.laserEndGfx.get()) {
                // In local space the particles travel with the effect, which is placed one unit
                // before the end of the beam, clear of the surface.
                endGfx->main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
                StartParticles(endGfx);
                endGfx->transform().SetPosition(end - forward);
            }
        } else if (engine::ParticleSystem* endGfx = b.laserEndGfx.get()) {
            // World space leaves the remaining particles where they are, instead of sweeping them
            // along with the muzzle while they fade.
            endGfx->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
            StopParticles(endGfx);
        }
        // Called once per barrel that has a muzzle, so two barrels report the frame time twice,
        // each with its own hit or miss.
        if (player && statistics) statistics->accuracy.OnChannel(dt, healthHit);
    }
}

void FireLaserAbility::OnPhysicsStep() {
    // Channel stops refreshing the hits once the charge is gone, so without this check an old hit
    // would go on pushing.
    if (!_isCharged) return;
    for (LaserBarrel& b : _laserBarrels) {
        engine::Collider* collider = b.hitCollider.get();
        engine::Transform* muzzle = b.barrel.get();
        // Several physics steps can share one cast, and the collider may have been destroyed
        // since, so the reference is resolved again here.
        if (!b.raycastHit || !collider || !muzzle) continue;
        if (auto* body = collider->gameObject().GetComponentInParent<engine::Rigidbody>(true))
            body->AddForceAtPosition(muzzle->forward() * pushForce, b.hitPoint, engine::ForceMode::Force);
    }
}

void FireLaserAbility::SetChargeState(bool isCharged, float chargeT, float strengthMultiplier) {
    _isCharged = isCharged;
    _chargeT = chargeT;
    _strengthMultiplier = strengthMultiplier;
    // Visibility changes first because turning on creates the looped shake that the next line
    // scales, and turning off releases it.
    ChangeLaserBeamsVisibility(isCharged);
    // The shake follows the mean of both values: a charge of 1 and a strength of 0.5 give 0.75.
    if (_cameraShakeLooped) _cameraShakeLooped->SetMultiplier((chargeT + strengthMultiplier) * 0.5f);
    for (LaserBarrel& b : _laserBarrels) {
        if (engine::LineRenderer* line = b.lineRenderer.get()) {
            // Widths are computed from the configured values, not the current ones, so repeated
            // calls do not compound: 0.4 at strength 0.5 is 0.2 every time.
            line->startWidth = startWidth * strengthMultiplier;
            line->endWidth = endWidth * strengthMultiplier;
        }
        b.UpdateChannelingSfxAudioSourceVolume(chargeT);
    }
}

void FireLaserAbility::ChangeLaserBeamsVisibility(bool visible) {
    // SetChargeState may be called repeatedly with the same state; this return limits the burst
    // and the shakes to real changes.
    if (visible == _laserBeamsVisible) return;
    _laserBeamsVisible = visible;
    CameraShaker* shaker = CameraShaker::globalShakerInstance.get();
    if (visible) {
        if (shaker && cameraShakeBurstConfiguration) shaker->Play(cameraShakeBurstConfiguration.get());
        if (cameraShakeLoopedConfiguration) {
            // A loop still held from before is stopped before its handle is replaced, since it
            // could not be stopped through this ability afterwards.
            if (_cameraShakeLooped) _cameraShakeLooped->Stop();
            _cameraShakeLooped = shaker ? shaker->Play(cameraShakeLoopedConfiguration.get()) : nullptr;
        }
        for (LaserBarrel& b : _laserBarrels) {
            if (engine::LineRenderer* line = b.lineRenderer.get()) line->SetEnabled(true);
            b.Burst();
        }
    } else {
        if (_cameraShakeLooped) _cameraShakeLooped->Stop();
        _cameraShakeLooped.reset();
        for (LaserBarrel& b : _laserBarrels) {
            if (engine::LineRenderer* line = b.lineRenderer.get()) line->SetEnabled(false);
            // The beam-end effect must be stopped here, because Channel returns early without a
            // charge and would leave it emitting.
            StopParticles(b.laserEndGfx.get());
        }
    }
}

}  // namespace game
