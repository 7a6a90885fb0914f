#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Explosion.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/IFadeOut.h"
#include "game/enemies/IModularized.h"
#include "game/enemies/WaypointsNavigator.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/ScoreDefinition.h"
#include "game/shell/foundation/FrameLoadBalancer.h"
#include "game/shell/foundation/RotateAroundRandomAxis.h"

namespace game {

class Objective;

/// The base of every enemy unit. It follows its waypoints on the navmesh (moved by its
/// stepper), reads its status effects (a slow tints it and caps its speed), notices its own
/// death by polling its health each frame and handles it once (score, explosion, then its
/// fade-out or at once out of play), and damages an objective whose trigger it enters, then
/// dies without score. It keeps its ground decal on the terrain below it.
class EnemyBase : public WaypointsNavigator,
                  public IStatusEffectSlowMovementTarget,
                  public IStatusEffectHealingTarget,
                  public IStatusEffectEnergyShieldTarget,
                  public IStatusEffectCorrosionTarget,
                  public IModularized,
                  public IFrameLoadBalancerTarget {
public:
    static constexpr float GroundDecalRaycastLength = 30.0f;
    static constexpr float MinRemainingDistance = 20.0f;
    /// Intermediate waypoints are approached at a random point this far from them.
    static constexpr float WaypointOffset = 10.0f;

    static void Describe(engine::Fields<EnemyBase>& f) {
        f.Base<WaypointsNavigator>();
        f.Field("_enemyType", &EnemyBase::_enemyType);
        f.Field("_loop", &EnemyBase::_loop);
        f.Field("_objectiveDamage", &EnemyBase::_objectiveDamage);
        f.Field("_icon", &EnemyBase::_icon);
        f.Field("_rendererOverride", &EnemyBase::_rendererOverride);
        f.Field("_scoreOnKilled", &EnemyBase::_scoreOnKilled);
        f.Field("_explosionOutbreakFromCenter", &EnemyBase::_explosionOutbreakFromCenter);
        f.Field("_explosionTemplate", &EnemyBase::_explosionTemplate);
        f.Field("_isExplosionDamageEnabled", &EnemyBase::_isExplosionDamageEnabled);
        f.Field("_particleSystemsToStop", &EnemyBase::_particleSystemsToStop);
        f.Field("_moduleExplosionOutbreakYAxisOffsetOnExplosion",
                &EnemyBase::_moduleExplosionOutbreakYAxisOffsetOnExplosion);
        f.Field("_moduleExplosionOutbreakForceOnExplosion",
                &EnemyBase::_moduleExplosionOutbreakForceOnExplosion);
        f.Field("_moduleExplosionOutbreakTorqueScaleOnExplosion",
                &EnemyBase::_moduleExplosionOutbreakTorqueScaleOnExplosion);
        f.Field("_groundDecalTemplate", &EnemyBase::_groundDecalTemplate);
        f.Field("_groundDecalScale", &EnemyBase::_groundDecalScale);
        f.Field("_movementSfx", &EnemyBase::_movementSfx);
        f.Field("_movementSfxMaxDistance", &EnemyBase::_movementSfxMaxDistance).Min(0.0);
    }

    ~EnemyBase() override;

    // Editor-set.
    EnemyType _enemyType = EnemyType::MediumBasic;
    bool _loop = false;
    int _objectiveDamage = 1;
    std::string _icon;  ///< the picture in the wave displays (a texture under textures/)
    engine::Ref<engine::Renderer> _rendererOverride;
    engine::Ref<ScoreDefinition> _scoreOnKilled;
    bool _explosionOutbreakFromCenter = false;
    engine::Ref<engine::GameObject> _explosionTemplate;  ///< an `Explosion` template, optional
    bool _isExplosionDamageEnabled = false;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemsToStop;
    float _moduleExplosionOutbreakYAxisOffsetOnExplosion = 130.0f;
    float _moduleExplosionOutbreakForceOnExplosion = 50.0f;
    float _moduleExplosionOutbreakTorqueScaleOnExplosion = 0.5f;
    engine::Ref<engine::GameObject> _groundDecalTemplate;
    float _groundDecalScale = 1.0f;
    engine::Ref<engine::Asset> _movementSfx;  ///< an audio clip
    float _movementSfxMaxDistance = 200.0f;

    /// Copied from the appearance when the wave spawns the enemy.
    bool isLastInWave = false;

    // Read by other parts.
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    int destinationIndex() const { return std::max(_destinationIndex - 1, 0); }
    bool reachedDestination() const { return _reachedDestination; }
    engine::Renderer* renderer() const { return _renderer.get(); }
    Health* health() const override { return _health.get(); }
    const std::vector<engine::Ref<Health>>& healthComponents() const override { return _healthComponents; }
    const std::vector<engine::Ref<RotateAroundRandomAxis>>& rotateAroundRandomAxisComponents() const {
        return _rotateAroundRandomAxisComponents;
    }
    IFadeOut* fadeOut() const { return _fadeOut.get(); }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    bool objectiveHit() const override { return _objectiveHit; }
    bool isAlive() const override { return _isAlive; }
    EnemyType enemyType() const { return _enemyType; }
    int objectiveDamage() const { return _objectiveDamage; }
    const std::string& icon() const { return _icon; }
    ScoreDefinition* scoreOnKilled() const { return _scoreOnKilled.get(); }
    float moduleExplosionOutbreakYAxisOffsetOnExplosion() const override {
        return _moduleExplosionOutbreakYAxisOffsetOnExplosion;
    }
    float moduleExplosionOutbreakForceOnExplosion() const override {
        return _moduleExplosionOutbreakForceOnExplosion;
    }
    float moduleExplosionOutbreakTorqueScaleOnExplosion() const override {
        return _moduleExplosionOutbreakTorqueScaleOnExplosion;
    }
    engine::Asset* movementSfx() const { return _movementSfx.get(); }
    float movementSfxMaxDistance() const { return _movementSfxMaxDistance; }
    EnemyMovementSfx::AudioSourceWithTarget* audioSourceWithTarget() const { return _audioSourceWithTarget; }
    void SetAudioSourceWithTarget(EnemyMovementSfx::AudioSourceWithTarget* value) {
        _audioSourceWithTarget = value;
    }
    engine::GameObject* groundDecalInstance() const { return _groundDecalInstance.get(); }

    // Status-effect targets.
    engine::NavMeshAgent* navigationAgent() const override { return WaypointsNavigator::navigationAgent(); }
    NavigationAgentStepper* navigationAgentStepper() const override {
        return WaypointsNavigator::navigationAgentStepper();
    }
    IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        return _globalStatusEffectAggregator.get();
    }
    const StatusEffectTypeSet* statusEffectTypeBlacklist() const override {
        return _statusEffectTypeBlacklist.get();
    }

    /// True while a fade-out runs (the unit still counts for its wave), else while alive.
    virtual bool isDangerous() const;
    /// The tint written through the accessors whose colour lock is free.
    void SetColor(const engine::Color& color);

    /// The trigger-entry handler; modules forward their own contacts here.
    void OnContactEnter(engine::Collider& other) override;
    void OnModuleKilled(IModule& module) override;
    void BalancedUpdate() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override { OnContactEnter(other); }
    void OnChildrenChanged() override;

protected:
    virtual std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() = 0;
    virtual std::unique_ptr<StatusEffectTypeSet> GetStatusEffectTypeBlacklist() { return nullptr; }
    virtual void OnObjectiveHit(Objective* objective);
    virtual void OnKilled();
    virtual void Explode();
    virtual void Hide();
    /// Reports the kill to the score manager once, never after an objective hit.
    void GetScoreOnce();
    /// Takes an explosion of `explosionTemplate` from this class's pool and ignites it.
    void IgniteExplosion(engine::GameObject* explosionTemplate, const engine::Vector3& position,
                         bool damageEnabled);

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<Health> _health;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<IFadeOut> _fadeOut;
    bool _objectiveHit = false;
    bool _isAlive = true;

private:
    void FollowWaypoints();
    void RefillLists();
    engine::Vector3 RandomOffset() const;

    int _destinationIndex = 0;
    bool _reachedDestination = false;
    std::vector<engine::Ref<Health>> _healthComponents;
    std::vector<engine::Ref<RotateAroundRandomAxis>> _rotateAroundRandomAxisComponents;
    engine::Ref<engine::GameObject> _groundDecalInstance;
    engine::Quaternion _groundDecalInstanceInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _groundDecalInstanceInitialPositionSet = false;
    std::unique_ptr<FrameLoadBalancer<EnemyBase>> _groundDecalRaycastFrameLoadBalancer;
    int _layerMask = 0;
    EnemyMovementSfx::AudioSourceWithTarget* _audioSourceWithTarget = nullptr;
    bool _colorAdjusted = false;
    bool _hasReportedToScoreManager = false;
    engine::Color _explicitColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<IGlobalStatusEffectAggregator> _globalStatusEffectAggregator;
    std::unique_ptr<StatusEffectTypeSet> _statusEffectTypeBlacklist;
};

}  // namespace game
