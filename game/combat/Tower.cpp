/*
 * Turns a two-axis gun mount and passes controller type, setup and shutdown on to its weapon
 * slots. The mount moves in two ways: OnPhysicsStep adds the player's input to a pair of stored
 * angles, and LookAt aims at a point, then measures those angles again so that manual control
 * resumes from there. Both count from the rest rotations captured in OnCreate, which has to run
 * first. The weapon selector and camera owner are looked up on demand and kept.
 */
#include "game/combat/Tower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/InputMapping.h"
#include "engine/input/InputPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraOwner.h"
#include "game/combat/CompoundGun.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

// Splits the offset to the target into a height along the yaw part's up axis and a flat remainder.
// The yaw result is a world rotation and the pitch result a local one, and callers must apply them
// that way. A target 3 up and 4 ahead gives the pitch direction (0, 3, 4), about 37 degrees of
// elevation.
void Tower::DesiredRotations(const engine::Transform& pitch, const engine::Transform& yaw,
                             const engine::Vector3& target, engine::Quaternion& yawRotation,
                             engine::Quaternion& pitchRotation) {
    const engine::Vector3 origin = pitch.position();
    const engine::Vector3 up = yaw.up();
    const float elevation = engine::Dot(up, target - origin);
    const engine::Vector3 flat = (target - up * elevation) - origin;
    yawRotation = engine::LookRotation(flat, up);
    pitchRotation = engine::LookRotation(engine::Vector3(0.0f, elevation, engine::Magnitude(flat)));
}

void Tower::OnCreate() {
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
    EnsureWeaponSelectorInitialized();
    if (xAxisTransform) _originalRotationX = xAxisTransform->localRotation();
    if (yAxisTransform) _originalRotationY = yAxisTransform->localRotation();
}

void Tower::OnStart() {
    WeaponSelector* selector = weaponSelector();
    if (!selector) return;
    for (const auto& s : selector->weapons()) {
        CompoundGun* slot = s.get();
        if (!slot) continue;
        slot->SetTower(this);
        // Only missing axes are filled in; a slot with its own keeps them.
        if (!slot->xAxisTransform()) slot->SetXAxisTransform(xAxisTransform.get());
        if (!slot->yAxisTransform()) slot->SetYAxisTransform(yAxisTransform.get());
    }
}

void Tower::EnsureWeaponSelectorInitialized() {
    if (_weaponSelector) return;
    _weaponSelector = gameObject().GetComponent<WeaponSelector>();
    // The back reference is set with the lookup, so a selector obtained through this tower already
    // knows it.
    if (WeaponSelector* selector = _weaponSelector.get()) selector->tower = this;
}

WeaponSelector* Tower::weaponSelector() {
    EnsureWeaponSelectorInitialized();
    return _weaponSelector.get();
}

CameraOwner* Tower::cameraOwner() {
    if (!_cameraOwnerLooked) {
        _cameraOwner = gameObject().GetComponentInChildren<CameraOwner>(false);
        // Only a hit is remembered. After a miss the next call searches again, so an owner that
        // appears later is still found.
        _cameraOwnerLooked = static_cast<bool>(_cameraOwner);
    }
    return _cameraOwner.get();
}

// Being the navigator's current tower is not enough: the gunner camera must also ride this tower's
// owner, and both the camera and its GUI must be active.
bool Tower::IsPlayerControlled() const {
    if (!isPlayable) return false;
    CameraNavigator* navigator = CameraNavigator::instance.get();
    if (!navigator || navigator->currentTower() != this) return false;
    GunnerCamera* camera = navigator->gunnerCameraInstance();
    GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance();
    if (!camera || !gui) return false;
    // The cast is needed because the lookup stores its result.
    CameraOwner* owner = const_cast<Tower*>(this)->cameraOwner();
    if (!owner || camera->cameraOwner() != static_cast<ICameraOwner*>(owner)) return false;
    return camera->gameObject().activeInHierarchy() && gui->gameObject().activeInHierarchy();
}

void Tower::Activate() {
    // Hides only the renderer on the yaw part's own object; Deactivate shows it again.
    if (yAxisTransform)
        if (auto* renderer = yAxisTransform->gameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (WeaponSelector* selector = weaponSelector()) selector->EnsureInitialized();
}

void Tower::Deactivate(bool zeroOutCooldowns) {
    if (WeaponSelector* selector = weaponSelector())
        for (const auto& s : selector->weapons()) {
            CompoundGun* slot = s.get();
            if (!slot) continue;
            // Both abilities of every slot are stopped, not just those of the selected weapon,
            // since another slot may still be active.
            for (IFireAbility* ability : {slot->primaryGunFireAbility(), slot->secondaryGunFireAbility()}) {
                if (!ability) continue;
                ability->Deactivate();
                if (zeroOutCooldowns) ability->ZeroOutCooldowns();
            }
        }
    if (yAxisTransform)
        if (auto* renderer = yAxisTransform->gameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    // OnPhysicsStep returns before its own stop once the player has left the tower, so the sound
    // has to end here.
    StopRotationSound();
}

// Does nothing unless both parts exist. The angle limits are not applied here; they take effect on
// the next step with player input.
void Tower::LookAt(const engine::Vector3& position, bool smooth) {
    engine::Transform* pitch = xAxisTransform.get();
    engine::Transform* yaw = yAxisTransform.get();
    if (!pitch || !yaw) return;
    engine::Quaternion qy, qx;
    DesiredRotations(*pitch, *yaw, position, qy, qx);
    if (smooth) {
        WeaponSelector* selector = weaponSelector();
        CompoundGun* slot = selector ? selector->currentWeapon() : nullptr;
        const float turret = slot ? slot->turretDegreesPerSecond : 45.0f;
        const float gun = slot ? slot->gunDegreesPerSecond : 45.0f;
        // The step is a maximum per call: 45 degrees per second over a 0.02 s frame turns at most
        // 0.9 degrees. It uses frame time, so smooth aiming expects one call per frame.
        yaw->SetRotation(engine::RotateTowards(yaw->rotation(), qy, turret * engine::Time::deltaTime()));
        pitch->SetLocalRotation(engine::RotateTowards(pitch->localRotation(), qx, gun * engine::Time::deltaTime()));
    } else {
        yaw->SetRotation(qy);
        pitch->SetLocalRotation(qx);
    }
    // Without this, the player's next input would snap the mount back to the angles held before
    // the call.
    _rotationY = SyncRotation(_originalRotationY, yaw->localRotation(), Plane::XZ);
    _rotationX = SyncRotation(_originalRotationX, pitch->localRotation(), Plane::XY);
}

void Tower::SetControllerType(ControllerType controllerType) {
    _controllerType = controllerType;
    if (WeaponSelector* selector = weaponSelector())
        for (const auto& s : selector->weapons())
            if (CompoundGun* slot = s.get()) {
                // The AI holds its trigger from frame to frame: a slot taken from it (the
                // player's tower after a cut scene) would go on firing on its own.
                if (slot->controllerType() == ControllerType::AI && controllerType != ControllerType::AI)
                    if (IFireAbility* fire = slot->primaryGunFireAbility()) fire->Deactivate();
                // Changed last, because the test above needs the slot's old type.
                slot->SetControllerType(controllerType);
            }
}

void Tower::SetControllerTypeValue(int controllerType) {
    // LookAtAnimation is taken as the highest value, so a type added after it would be rejected
    // until this bound moves.
    if (controllerType < 0 || controllerType > static_cast<int>(ControllerType::LookAtAnimation))
        throw ArgumentOutOfRangeError("controllerType", controllerType);
    SetControllerType(static_cast<ControllerType>(controllerType));
}

void Tower::OnCameraZoomLevelChanged(int zoomLevel) {
    _zoomLevel = zoomLevel;
    // Restarts the ramp, so a new zoom level begins at its own speed.
    _maxRotationAccelerationStartTime = -1.0f;
}

// Measures how far the current forward direction has turned from the reference, as a signed angle
// from -180 to 180. XY turns about the right axis and gives pitch; XZ turns about the up axis and
// gives yaw. A part yawed 30 degrees from an identity rest rotation reads 30.
float Tower::SyncRotation(const engine::Quaternion& reference, const engine::Quaternion& current, Plane plane) {
    const engine::Vector3 from = reference * engine::vec3::forward;
    const engine::Vector3 to = current * engine::vec3::forward;
    switch (plane) {
        case Plane::XY:
            return engine::SignedAngle(from, to, engine::vec3::right);
        case Plane::XZ:
            return engine::SignedAngle(from, to, engine::vec3::up);
    }
    throw ArgumentOutOfRangeError("plane", static_cast<long long>(plane));
}

void Tower::StopRotationSound() {
    if (engine::AudioSource* sound = _audioSource.get()) sound->Stop();
}

void Tower::OnPhysicsStep() {
    // 1. Only while the player mans the tower.
    if (!IsPlayerControlled()) return;
    engine::Transform* pitch = xAxisTransform.get();
    engine::Transform* yaw = yAxisTransform.get();
    if (!pitch || !yaw) return;
    // 2. The input; none reaches the gun under a dialog (the aim keys stay on in every mode).
    const engine::InputPlayer& player = engine::InputMapping::Current().player();
    const bool dialog = GameController::AnyOverlayDialogsVisible();
    const engine::Vector2 v = dialog ? engine::Vector2(0.0f, 0.0f)
                                     : engine::Vector2(player.GetAxis("Rotate Horizontal"),
                                                       player.GetAxis("Rotate Vertical"));
    const float lengthSqr = engine::SqrMagnitude(v);
    // Written as a negated comparison so that a NaN input, which fails any comparison, also counts
    // as no input.
    if (!(lengthSqr > std::numeric_limits<float>::min())) {
        // Let go is below the threshold too: the next press starts at the level's own speed,
        // not part-way up the ramp of the last one.
        _maxRotationAccelerationStartTime = -1.0f;
        StopRotationSound();
        return;
    }
    // 3. The zoom level's speed.
    float speed = 1.0f;
    if (CameraNavigator* navigator = CameraNavigator::instance.get())
        if (GunnerCamera* camera = navigator->gunnerCameraInstance())
            if (CameraZoomWithLevels* zoom = camera->cameraZoomWithLevels())
                speed = zoom->selectedZoomLevel().towerRotationSpeed;
    // 4. Acceleration while the stick is held fully over.
    const float now = engine::Time::time();
    const float threshold = _maxRotationAccelerationThreshold;
    if (lengthSqr > threshold * threshold) {
        if (_maxRotationAccelerationStartTime < 0.0f) _maxRotationAccelerationStartTime = now;
        // Until the delay has passed the speed is unchanged. With a delay of 1 s and a duration of
        // 2 s, a stick held for 2 s gives t = 0.5, and the curve's value there blends between the
        // plain and the multiplied speed.
        if (now - _maxRotationAccelerationStartTime > _maxRotationAccelerationDelay) {
            const float t = std::clamp((now - _maxRotationAccelerationStartTime - _maxRotationAccelerationDelay) /
                                           _maxRotationAccelerationDuration,
                                       0.0f, 1.0f);
            speed = engine::Mathf::Lerp(speed, speed * _maxRotationAcceleratedMultiplier,
                                        _maxRotationAccelerationCurve.Evaluate(t));
        }
    } else {
        // Easing off below the threshold discards the ramp, so the full delay has to be waited out
        // again.
        _maxRotationAccelerationStartTime = -1.0f;
    }
    // 5. The angles, clamped.
    const float step = engine::Time::fixedDeltaTime();
    // Kept to measure the real movement after clamping, for the sound.
    const float oldX = _rotationX, oldY = _rotationY;
    _rotationX -= v.y * speed * step;
    _rotationY += v.x * speed * step;
    // The stored angle itself is clamped, so pushing against a limit builds up no excess to unwind
    // when the stick reverses.
    if (clampHorizontalAngle) _rotationY = TransformHelper::ClampAngleSimple(_rotationY, minY, maxY);
    if (clampVerticalAngle) _rotationX = TransformHelper::ClampAngleSimple(_rotationX, minX, maxX);
    // 6. The parts.
    pitch->SetLocalRotation(_originalRotationX * engine::AngleAxis(_rotationX, engine::vec3::right));
    // Built from the rest rotation rather than by turning the current one, so rounding errors do
    // not accumulate.
    yaw->SetLocalRotation(_originalRotationY * engine::AngleAxis(_rotationY, engine::vec3::up));
    // 7. The rotation sound follows the angular speed; a level speed of 0 is silent.
    if (engine::AudioSource* sound = _audioSource.get()) {
        // At a speed of 40 and a 0.02 s step, half deflection on one axis moves 0.4 degrees: w is
        // 20, r is 0.5 and the volume 0.6. Held against a limit, the mount does not move and the
        // volume is 0.
        const float w = engine::Magnitude(engine::Vector2(_rotationX - oldX, _rotationY - oldY)) / step;
        const float r = speed > 0.0f ? w / speed : 0.0f;
        sound->SetVolume(r < 0.0001f ? 0.0f : engine::Mathf::Lerp(0.2f, 1.0f, r));
        // The volume is set first, so a starting sound begins at the right level.
        if (!sound->isPlaying()) sound->Play();
    }
}

}  // namespace game
