#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/ControllerType.h"
#include "game/combat/Health.h"
#include "game/combat/IAbility.h"
#include "game/combat/IGun.h"
#include "game/combat/TargetInfo.h"
#include "game/shell/foundation/FrameLoadBalancer.h"

namespace game {

class ClearAllWavesObjective;
class Tower;

/// A weapon slot of a tower: a primary gun and an optional secondary gun. Under AI it takes the
/// nearest live enemy (or enemy module) in its trigger volume, turns the tower's parts toward the
/// primary gun's aim point at fixed rates, tests the line of sight every 15 frames and holds the
/// primary fire ability active while aimed within 0.5 degrees with a clear line. Under
/// LookAtAnimation it turns the tower toward the coming wave; under Player it does nothing.
class CompoundGun : public engine::Behaviour, public IFrameLoadBalancerTarget {
public:
    static constexpr int kLineOfSightFrameSpan = 15;
    static constexpr float kAimedDegrees = 0.5f;

    static void Describe(engine::Fields<CompoundGun>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_controllerType", &CompoundGun::_controllerType);
        f.Field("_xAxisTransform", &CompoundGun::_xAxisTransform);
        f.Field("_yAxisTransform", &CompoundGun::_yAxisTransform);
        f.Field("_primaryGun", &CompoundGun::_primaryGun);
        f.Field("_secondaryGun", &CompoundGun::_secondaryGun);
        f.Field("_maxZoomLevelIndex", &CompoundGun::_maxZoomLevelIndex).Min(0);
        f.Field("_activateOnlyWhenFullyAimed", &CompoundGun::_activateOnlyWhenFullyAimed);
        f.Field("_activateOnlyWhenClearLineOfSight", &CompoundGun::_activateOnlyWhenClearLineOfSight);
        f.Field("_icon", &CompoundGun::_icon);
        f.Field("turretDegreesPerSecond", &CompoundGun::turretDegreesPerSecond);
        f.Field("gunDegreesPerSecond", &CompoundGun::gunDegreesPerSecond);
    }
    ControllerType _controllerType = ControllerType::AI;
    engine::Ref<engine::Transform> _xAxisTransform;  ///< the pitch part; the tower's when empty
    engine::Ref<engine::Transform> _yAxisTransform;  ///< the yaw part; the tower's when empty
    engine::Ref<engine::GameObject> _primaryGun;     ///< carries an `IGun`
    engine::Ref<engine::GameObject> _secondaryGun;   ///< optional
    int _maxZoomLevelIndex = 2;
    bool _activateOnlyWhenFullyAimed = true;
    bool _activateOnlyWhenClearLineOfSight = true;
    std::string _icon;                    ///< sprite in the HUD weapon list
    float turretDegreesPerSecond = 45.0f;  ///< AI and look-at turn rate of the yaw part
    float gunDegreesPerSecond = 45.0f;     ///< AI and look-at turn rate of the pitch part

    ControllerType controllerType() const { return _controllerType; }
    void SetControllerType(ControllerType value) { _controllerType = value; }
    engine::Transform* xAxisTransform() const { return _xAxisTransform.get(); }
    void SetXAxisTransform(engine::Transform* value) { _xAxisTransform = value; }
    engine::Transform* yAxisTransform() const { return _yAxisTransform.get(); }
    void SetYAxisTransform(engine::Transform* value) { _yAxisTransform = value; }
    /// The `IGun` on the primary gun object, looked up on first read and kept.
    IGun* primaryGun() const;
    /// The `IGun` on the secondary gun object; none without one.
    IGun* secondaryGun() const;
    IFireAbility* primaryGunFireAbility() const;
    IFireAbility* secondaryGunFireAbility() const;
    /// The primary gun's tower.
    Tower* tower() const;
    /// Gives both guns the tower.
    void SetTower(Tower* value);
    int maxZoomLevelIndex() const { return _maxZoomLevelIndex; }
    const std::string& icon() const { return _icon; }
    TargetInfo& targetInfo() { return _targetInfo; }
    const TargetInfo& targetInfo() const { return _targetInfo; }
    bool clearLineOfSight() const { return _clearLineOfSight; }
    bool hasLineOfSightBalancer() const { return static_cast<bool>(_clearLineOfSightRaycastFrameLoadBalancer); }
    float enemyDistanceSqr() const { return _enemyDistanceSqr; }
    float enemyModuleDistanceSqr() const { return _enemyModuleDistanceSqr; }

    /// Sets the target record from the collider (none clears it) and stores both squared
    /// distances (not-a-number: none).
    void SetTargetInfo(engine::Collider* collider, float enemyDistanceSqr, float enemyModuleDistanceSqr);
    /// The line-of-sight ray, on this slot's frame of every 15.
    void BalancedUpdate() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UpdateAI(engine::Transform& pitch, engine::Transform& yaw);
    void SelectTarget(engine::Collider& other);
    bool isDead() const { return _health && !_health->isAlive(); }

    engine::Ref<Health> _health;
    mutable engine::Ref<IGun> _primaryGunNonSerialized;
    mutable engine::Ref<IGun> _secondaryGunNonSerialized;
    bool _clearLineOfSight = false;
    int _clearLineOfSightLayerMask = 0;
    std::unique_ptr<FrameLoadBalancer<CompoundGun>> _clearLineOfSightRaycastFrameLoadBalancer;
    float _enemyDistanceSqr = std::numeric_limits<float>::quiet_NaN();
    float _enemyModuleDistanceSqr = std::numeric_limits<float>::quiet_NaN();
    TargetInfo _targetInfo;
    engine::Ref<ClearAllWavesObjective> _clearAllWavesObjective;
    bool _factionErrorLogged = false;
};

}  // namespace game
