/*
 * Runs the laser's spin, heat and lockout as one state machine, stepped each frame and once more
 * when the laser is disabled while spinning. Holding fire raises the spin, enough spin raises the
 * heat, and full heat starts a lockout measured on the game clock. Changes of the running and
 * charged flags trigger the camera shake and the shot effect, and the resulting charge is handed
 * to the fire ability last, after the frame's spin and heat are settled. Camera and display
 * objects are looked up on each use, and their absence just drops the effect.
 */
#include "game/combat/Laser.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/GunnerCamera.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/LaserCrosshair.h"

namespace game {

namespace {
constexpr float kRunningEpsilon = 0.0001f;
}

void Laser::OnCreate() {
    GunBase::OnCreate();
    FireLaserAbility* ability = fireAbility();
    if (ability && ability->audioSourceTemplate) {
        engine::GameObject* copy = engine::Instantiate(ability->audioSourceTemplate.get(), &transform());
        if (auto* source = copy ? copy->GetComponent<engine::AudioSource>() : nullptr) {
            // The source is left silent but fully set up, since an overheat only has to call Play
            // to start the loop.
            source->playOnAwake = false;
            source->Stop();
            source->clip = coolingSfx;
            source->loop = true;
            _coolingSfxAudioSource = source;
        }
    }
}

void Laser::OnStart() {
    if (FireLaserAbility* ability = fireAbility())
        for (FireLaserAbility::LaserBarrel& b : ability->laserBarrels())
            b.SetOverheatedGfxTemplate(overheatedGfxTemplate.get());
}

void Laser::OnEnable() {
    // Catches up on the cooling missed while disabled: an overheat of 0.8 at a rate of 0.1 comes
    // back as 0.5 after 3 seconds. The time is -1 on a first enable, which skips this. During a
    // lockout the next Step overwrites the value from the clock.
    if (_overheatT > kRunningEpsilon && _onDisableTime >= 0.0f)
        SetOverheatT(std::max(0.0f, _overheatT - coolingRate * (engine::Time::time() - _onDisableTime)));
    _onDisableTime = -1.0f;
}

void Laser::OnDisable() {
    _onDisableTime = engine::Time::time();
    if (_currentRotationScale > kRunningEpsilon) {
        // The beams go out now, not on the next frame the laser will not get.
        _currentRotationScale = 0.0f;
        Step(engine::Time::deltaTime());
        if (FireLaserAbility* ability = fireAbility()) ability->ForceUpdate();
    }
}

bool Laser::PlayerControlled() {
    Tower* t = tower();
    return t && t->IsPlayerControlled();
}

// Each link of the chain may be null, so callers must check the result.
LaserCrosshair* Laser::Crosshair() const {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
    CrosshairHub* hub = gui ? gui->crosshairHub() : nullptr;
    return hub ? hub->crosshairLaser() : nullptr;
}

AggregatorFloat* Laser::OnShotAggregator() const {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCamera* camera = navigator ? navigator->gunnerCameraInstance() : nullptr;
    return camera ? camera->gfxOnShotAggregator() : nullptr;
}

void Laser::SetOverheatT(float value) {
    _overheatT = value;
    // An automatic laser keeps its overheat to itself: the gauge is the player's.
    if (PlayerControlled())
        if (LaserCrosshair* crosshair = Crosshair()) crosshair->SetOverheatT(value);
}

// The order matters: spin and heat come first because the flags, the shake multiplier, the charge
// fraction and the barrel turn all read the new spin.
void Laser::Step(float dt) {
    FireLaserAbility* ability = fireAbility();
    const float now = engine::Time::time();
    // 1-2. Spin and overheat.
    bool overheatedNow = false;
    // A negative time means no lockout. During one this whole branch is skipped, so holding fire
    // neither spins the barrels up nor adds heat.
    if (_overheatedTime < 0.0f) {
        if (ability && ability->isChanneling()) {
            _currentRotationScale = engine::Mathf::Clamp01(_currentRotationScale + dt * rotationAcceleration);
            // While fire is held below the threshold, the heat neither rises nor cools. With the
            // defaults a laser at rest needs 0.8 seconds to reach 0.8 spin and about 1 more second
            // to overheat.
            if (_currentRotationScale >= rotationScaleThreshold) {
                SetOverheatT(engine::Mathf::Clamp01(_overheatT + overheatingRate * dt));
                if (_overheatT >= 1.0f) {
                    _overheatedTime = now;
                    // Keeps the lockout block below from running in this frame, so the gauge shows
                    // a full overheat once before it runs down.
                    overheatedNow = true;
                    ability->SetIsOverheated(true);
                    OnOverheated();
                }
            }
        } else {
            _currentRotationScale = engine::Mathf::Clamp01(_currentRotationScale - dt * rotationDeceleration);
            SetOverheatT(engine::Mathf::Clamp01(_overheatT - coolingRate * dt));
        }
    }
    // The lockout follows game time alone. Without a duration it ends in the frame it began.
    if (_overheatedTime >= 0.0f && (!overheatedNow || overheatedDuration <= 0.0f)) {
        _currentRotationScale = engine::Mathf::Clamp01(_currentRotationScale - dt * rotationDeceleration);
        // The gauge is the remaining part of the lockout: 1 second into 4 gives k = 0.25 and an
        // overheat of 0.75. Time spent disabled counts too, because the start is a clock time.
        const float k = overheatedDuration > 0.0f
                            ? engine::Mathf::Clamp01((now - _overheatedTime) / overheatedDuration)
                            : 1.0f;
        SetOverheatT(1.0f - k);
        if (k >= 1.0f) {
            // Reopens the spin branch from the next Step; if fire is still held, the barrels speed
            // up again from whatever spin is left.
            _overheatedTime = -1.0f;
            if (ability) {
                ability->SetIsOverheated(false);
                for (FireLaserAbility::LaserBarrel& b : ability->laserBarrels()) b.StopCooling();
            }
            if (engine::AudioSource* source = _coolingSfxAudioSource.get()) source->Stop();
        }
    }
    // 3. Running.
    const bool running = _currentRotationScale > kRunningEpsilon;
    // Acts only on a change, so the shake starts once per spin-up and not on every frame.
    if (running != _isRunning) {
        _isRunning = running;
        if (running)
            OnActivated();
        else
            OnDeactivated();
    }
    // 4.
    InterpolateCameraShake();
    // 5. Charge.
    const bool charged = _currentRotationScale >= rotationScaleThreshold;
    // The flag follows the spin, not the lockout. A laser that overheats at full spin stays
    // charged until the spin drops below the threshold, with the defaults about 0.4 seconds later.
    if (charged != _isCharged) {
        _isCharged = charged;
        if (charged)
            OnCharged();
        else
            OnDischarged();
    }
    // 6.
    const float chargeT = engine::Mathf::InverseLerp(rotationScaleThreshold, 1.0f, _currentRotationScale);
    if (charged && gfxOnShotItem()) _gfxOnShotItem.SetAnimationCurveFirstKeyValue(chargeT);
    // 7.
    if (ability) ability->SetChargeState(charged, chargeT, overheatingCurve.Evaluate(_overheatT));
    // 8. The two sides' barrels turn opposite ways.
    if (isBarrelRotationEnabled) {
        // Degrees for this frame: with the default curve and speed, half spin over 0.02 seconds
        // gives 0.5 * 10 * 0.02 = 0.1.
        const float degrees = dt * rotationCurve.Evaluate(_currentRotationScale) * rotationMaxSpeed;
        for (Barrel& barrel : barrels) {
            AdditiveKickbackTarget* target = barrel.kickbackBarrelTarget.get();
            if (!target) continue;
            engine::Transform& t = target->transform();
            // The side is read from the sign of the part's local x; a part at exactly 0 turns with
            // the positive side.
            const float angle = t.localPosition().x < 0.0f ? degrees : -degrees;
            t.Rotate(engine::vec3::forward, angle, engine::Space::Self);
        }
    }
}

// The sounds and the barrels' cooling effects play for every laser, while the shot effect, the
// shake and the blink need a player at the gun.
void Laser::OnOverheated() {
    const bool player = PlayerControlled();
    AggregatorFloat* aggregator = OnShotAggregator();
    if (const AggregatorItemFloat* item = gfxOnShotItem(); item && aggregator && player)
        aggregator->AddItem(*item);
    if (player)
        if (CameraShaker* shaker = CameraShaker::globalShakerInstance.get())
            if (cameraShakeOverheatedConfiguration) shaker->Play(cameraShakeOverheatedConfiguration.get());
    if (FireLaserAbility* ability = fireAbility())
        for (FireLaserAbility::LaserBarrel& b : ability->laserBarrels()) b.StartCooling();
    if (engine::AudioSource* source = _coolingSfxAudioSource.get()) {
        if (overheatedSfx) source->PlayOneShot(overheatedSfx.get());
        // Starts the cooling loop, which Step stops when the lockout ends.
        source->Play();
    }
    if (player)
        if (LaserCrosshair* crosshair = Crosshair()) crosshair->Blink();
}

void Laser::OnActivated() {
    if (!cameraShakeConfiguration) return;
    // The old shake must stop before its handle is replaced, or nothing here could stop it later.
    if (_cameraShake) _cameraShake->Stop();
    CameraShaker* shaker = CameraShaker::globalShakerInstance.get();
    _cameraShake = shaker ? shaker->Play(cameraShakeConfiguration.get()) : nullptr;
}

void Laser::OnDeactivated() {
    if (_cameraShake) _cameraShake->Stop();
    _cameraShake.reset();
}

void Laser::InterpolateCameraShake() {
    if (_cameraShake && _cameraShake->isPlaying())
        _cameraShake->SetMultiplier(cameraShakeInterpolated ? _currentRotationScale : 1.0f);
}

void Laser::OnCharged() {
    AggregatorFloat* aggregator = OnShotAggregator();
    if (const AggregatorItemFloat* item = gfxOnShotItem(); item && aggregator && PlayerControlled())
        aggregator->AddItem(*item);
}

void Laser::OnDischarged() {
    AggregatorFloat* aggregator = OnShotAggregator();
    // Unlike OnCharged, this does not ask for player control, so an effect added for the player is
    // still removed after the player has left the gun.
    if (const AggregatorItemFloat* item = gfxOnShotItem(); item && aggregator) aggregator->RemoveItem(*item);
}

}  // namespace game
