#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/combat/ControllerType.h"
#include "game/combat/Faction.h"
#include "game/combat/TowerType.h"
#include "game/combat/WeaponSelector.h"

namespace game {

class CameraOwner;

/// A turret: a yaw part turning about the tower's up axis and, inside it, a pitch part carrying
/// the weapon slots. The player turns the player's own tower in the gunner view (each physics
/// step, from the rotation axes); AI slots turn deployed towers themselves; the strategic view
/// turns the player's tower toward the coming wave.
class Tower : public engine::Behaviour {
public:
    enum class Plane { XZ = 0, XY = 1 };

    static void Describe(engine::Fields<Tower>& f) {
        f.Base<engine::Behaviour>();
        f.Field("isPlayable", &Tower::isPlayable);
        f.Field("faction", &Tower::faction);
        f.Field("cost", &Tower::cost).Min(0);
        f.Field("towerType", &Tower::towerType);
        f.Field("icon", &Tower::icon);
        f.Field("xAxisTransform", &Tower::xAxisTransform);
        f.Field("yAxisTransform", &Tower::yAxisTransform);
        f.Field("clampVerticalAngle", &Tower::clampVerticalAngle);
        f.Field("clampHorizontalAngle", &Tower::clampHorizontalAngle);
        f.Field("minX", &Tower::minX);
        f.Field("maxX", &Tower::maxX);
        f.Field("minY", &Tower::minY);
        f.Field("maxY", &Tower::maxY);
        f.Field("_maxRotationAccelerationThreshold", &Tower::_maxRotationAccelerationThreshold);
        f.Field("_maxRotationAccelerationDelay", &Tower::_maxRotationAccelerationDelay).Min(0.0);
        f.Field("_maxRotationAccelerationDuration", &Tower::_maxRotationAccelerationDuration);
        f.Field("_maxRotationAccelerationCurve", &Tower::_maxRotationAccelerationCurve);
        f.Field("_maxRotationAcceleratedMultiplier", &Tower::_maxRotationAcceleratedMultiplier);
    }
    /// For input scripts: `SetControllerType` by the enumeration's value (AI 0, Player 1,
    /// LookAtAnimation 2).
    static void Methods(engine::MethodTable<Tower>& m) {
        m.Base<engine::Behaviour>();
        m.Method("SetControllerType", &Tower::SetControllerTypeValue);
    }

    bool isPlayable = false;  ///< the player's own tower
    Faction faction = Faction::Player;
    int cost = 1;  ///< build points; below 0 is a load error
    TowerType towerType = TowerType::None;
    std::string icon;                               ///< sprite
    engine::Ref<engine::Transform> xAxisTransform;  ///< the pitch part, turning about its local right axis
    engine::Ref<engine::Transform> yAxisTransform;  ///< the yaw part, turning about its local up axis
    bool clampVerticalAngle = true;
    bool clampHorizontalAngle = true;
    float minX = -90.0f;  ///< degrees
    float maxX = 90.0f;
    float minY = -70.0f;
    float maxY = 70.0f;
    float _maxRotationAccelerationThreshold = 0.99f;  ///< input length above which turning accelerates
    float _maxRotationAccelerationDelay = 0.0f;       ///< seconds
    float _maxRotationAccelerationDuration = 1.0f;    ///< seconds of the ramp
    engine::AnimationCurve _maxRotationAccelerationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _maxRotationAcceleratedMultiplier = 1.5f;

    /// Manned by the player now: playable, the navigator's current tower, the gunner camera on
    /// this tower's mount, and the gunner camera and display both active.
    bool IsPlayerControlled() const;
    /// The selector on the tower's object, looked up on first use (it gets this tower); null
    /// without one.
    WeaponSelector* weaponSelector();
    /// The first camera mount on the tower's object or its active children, looked up on first read.
    CameraOwner* cameraOwner();
    float rotationX() const { return _rotationX; }
    float rotationY() const { return _rotationY; }
    float maxRotationAccelerationStartTime() const { return _maxRotationAccelerationStartTime; }

    /// On entering the gunner view: hides the yaw part's renderer, shows the current slot's HUD.
    void Activate();
    /// On leaving it: switches every fire ability off (and zeroes their cooldowns when asked),
    /// shows the yaw part again, stops the rotation sound.
    void Deactivate(bool zeroOutCooldowns);
    /// Turns both parts toward `position`, at the current slot's rates when `smooth`; the
    /// player's angles follow.
    void LookAt(const engine::Vector3& position, bool smooth);
    void SetControllerType(ControllerType controllerType);
    void SetControllerTypeValue(int controllerType);
    /// The controller type last given to the slots.
    ControllerType controllerType() const { return _controllerType; }
    /// The gunner zoom selected the level at `zoomLevel`: the turning acceleration restarts.
    void OnCameraZoomLevelChanged(int zoomLevel);
    /// The zoom level index last told.
    int zoomLevel() const { return _zoomLevel; }
    /// The signed angle in degrees between the forward axes of the two rotations, about the
    /// right axis (XY) or the up axis (XZ); any other plane is an out-of-range error.
    static float SyncRotation(const engine::Quaternion& reference, const engine::Quaternion& current, Plane plane);
    /// The yaw part's world rotation and the pitch part's local rotation that point the pitch
    /// part's forward axis at `target`.
    static void DesiredRotations(const engine::Transform& pitch, const engine::Transform& yaw,
                                 const engine::Vector3& target, engine::Quaternion& yawRotation,
                                 engine::Quaternion& pitchRotation);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override { _maxRotationAccelerationStartTime = -1.0f; }
    void OnPhysicsStep() override;

private:
    void EnsureWeaponSelectorInitialized();
    void StopRotationSound();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<CameraOwner> _cameraOwner;
    bool _cameraOwnerLooked = false;
    engine::Ref<WeaponSelector> _weaponSelector;
    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    engine::Quaternion _originalRotationX = engine::QuaternionIdentity();
    engine::Quaternion _originalRotationY = engine::QuaternionIdentity();
    float _maxRotationAccelerationStartTime = -1.0f;
    ControllerType _controllerType = ControllerType::AI;
    int _zoomLevel = 0;
};

}  // namespace game
