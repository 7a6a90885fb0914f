#pragma once

#include "engine/math/AnimationCurve.h"
#include "game/combat/Projectile.h"
#include "game/enemies/Boss.h"
#include "game/enemies/Warp.h"

namespace game {

/// The bomber: a boss that flies level in a straight line over its target (the last waypoint),
/// opens its trapdoor in time for a free fall from its payload spawner to land on the target,
/// drops its payload with its own speed and flies on as far again, where it leaves the battle.
/// Losing one propeller brings it down: it stops, reports its score and its airborne fade-out
/// dives the wreck to the ground.
///
/// A bomber without payload template, payload spawner or fade-out is a template error: it is
/// logged at creation and the bomber stays disabled.
class AirborneEnemy : public Boss {
public:
    static void Describe(engine::Fields<AirborneEnemy>& f) {
        f.Base<Boss>();
        f.Field("_warpTemplate", &AirborneEnemy::_warpTemplate);
        f.Field("_warpZOffset", &AirborneEnemy::_warpZOffset);
        f.Field("_target", &AirborneEnemy::_target);
        f.Field("_speed", &AirborneEnemy::_speed).Min(0.0);
        f.Field("_trapdoorLeftWing", &AirborneEnemy::_trapdoorLeftWing);
        f.Field("_trapdoorRightWing", &AirborneEnemy::_trapdoorRightWing);
        f.Field("_trapdoorOpeningAngle", &AirborneEnemy::_trapdoorOpeningAngle);
        f.Field("_trapdoorOpeningDuration", &AirborneEnemy::_trapdoorOpeningDuration);
        f.Field("_trapdoorOpeningCurve", &AirborneEnemy::_trapdoorOpeningCurve);
        f.Field("_payloadSpawner", &AirborneEnemy::_payloadSpawner);
        f.Field("_payloadTemplate", &AirborneEnemy::_payloadTemplate);
    }

    // Editor-set.
    engine::Ref<Warp> _warpTemplate;  ///< optional
    float _warpZOffset = 0.0f;        ///< metres of extra set-back behind the spawner
    engine::Ref<engine::Transform> _target;
    float _speed = 30.0f;                               ///< metres per second
    engine::Ref<engine::Transform> _trapdoorLeftWing;   ///< optional
    engine::Ref<engine::Transform> _trapdoorRightWing;  ///< optional
    float _trapdoorOpeningAngle = 90.0f;                ///< degrees each wing turns
    float _trapdoorOpeningDuration = 1.0f;              ///< seconds
    engine::AnimationCurve _trapdoorOpeningCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Transform> _payloadSpawner;  ///< required
    engine::Ref<Projectile> _payloadTemplate;        ///< required

    float speed() const { return _speed; }
    engine::Transform* target() const { return _target.get(); }
    /// Stores the target and flies over it (see `SetDestination`).
    void SetTarget(engine::Transform* value);
    /// The destination lies beyond `targetPosition`, as far again, at the bomber's own height.
    void SetDestination(const engine::Vector3& targetPosition);
    const engine::Vector3& destination() const { return _destination; }
    bool arrivedToDestination() const { return _arrivedToDestination; }
    bool payloadDropped() const { return _payloadDropped; }
    Projectile* payloadInstance() const { return _payloadInstance.get(); }
    bool isCrashing() const { return _isCrashing; }
    /// The game time the trapdoor began to open; -1 while it is not opening.
    float trapdoorOpeningStartTime() const { return _trapdoorOpeningStartTime; }
    /// The portal template; none when the bomber flies in without one.
    Warp* warpTemplate() const { return _warpTemplate.get(); }
    /// The portal the wave opened for this bomber; none until then.
    Warp* warpInstance() const { return _warpInstance.get(); }
    void SetWarpInstance(Warp* value) { _warpInstance = value; }
    float warpZOffset() const { return _warpZOffset; }

    /// Once: marks the bomber as crashing and runs `OnStartedCrashing`.
    void StartCrashing();

    bool isDangerous() const override;
    void Initialize(EnemySpawner* spawner, std::vector<engine::Ref<Waypoint>> waypoints) override;
    void OnModuleKilled(IModule& module) override;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

protected:
    /// Whether the loss of a single propeller brings the bomber down.
    virtual bool SingleBomberPropellerModuleDestructionBasedDeathConditionEnabled() const { return true; }
    /// Starts the fade-out's dive and reports the score.
    virtual void OnStartedCrashing();
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<GlobalStatusEffectAggregator<AirborneEnemy>>(*this);
    }
    /// The body's position (the transform's without a body).
    engine::Vector3 bodyPosition() const;

private:
    void DropPayload();

    engine::Vector3 _destination{0.0f};
    bool _arrivedToDestination = false;
    float _trapdoorOpeningStartTime = -1.0f;
    engine::Quaternion _trapdoorLeftWingLocalRotationStart{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _trapdoorRightWingLocalRotationStart{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _trapdoorLeftWingLocalRotationEnd{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _trapdoorRightWingLocalRotationEnd{1.0f, 0.0f, 0.0f, 0.0f};
    bool _payloadDropped = false;
    engine::Ref<Projectile> _payloadInstance;
    bool _isCrashing = false;
    engine::Ref<Warp> _warpInstance;
    bool _disabledByTemplateError = false;
};

}  // namespace game
