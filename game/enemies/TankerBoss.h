#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DestructionDirector.h"
#include "game/enemies/GroundBossParts.h"

namespace game {

class EnemyModule;

/// The tanker: a ground boss that stops once none of its modules other than armour lives and
/// dies when it has come to rest. It crushes ordinary enemies in its two side zones, drives its
/// generators, lights and smoke with its forward speed, plays a damage sound that grows with
/// the share of important modules lost, and on death plays its destruction chain; the wreck
/// stays where it stopped.
class TankerBoss : public Boss {
public:
    struct Generator {
        static void Describe(engine::Fields<Generator>& f) {
            f.Field("transform", &Generator::transform);
            f.Field("standardShaderPropertyAccessor", &Generator::standardShaderPropertyAccessor);
            f.Field("animationOffset", &Generator::animationOffset);
            f.Field("animationLoopDuration", &Generator::animationLoopDuration).Min(0.0);
        }
        float _initialYPosition = 0.0f;
        float _animationStartTime = -1.0f;
        engine::Ref<engine::Transform> transform;
        engine::Ref<StandardShaderPropertyAccessor> standardShaderPropertyAccessor;
        float animationOffset = 0.0f;        ///< seconds
        float animationLoopDuration = 3.0f;  ///< seconds
    };
    struct Filter {
        static void Describe(engine::Fields<Filter>& f) {
            f.Field("standardShaderPropertyAccessor", &Filter::standardShaderPropertyAccessor);
        }
        engine::Ref<StandardShaderPropertyAccessor> standardShaderPropertyAccessor;
    };
    struct Jet {
        static void Describe(engine::Fields<Jet>& f) {
            f.Field("standardShaderPropertyAccessor", &Jet::standardShaderPropertyAccessor);
        }
        engine::Ref<StandardShaderPropertyAccessor> standardShaderPropertyAccessor;
    };
    struct ParticleSystemInitialSettings {
        float mainStartSizeConstant = 0.0f;
        float maxParticles = 0.0f;
    };
    struct ParticleSystemsToHealthRelation {
        static void Describe(engine::Fields<ParticleSystemsToHealthRelation>& f) {
            f.Field("particleSystems", &ParticleSystemsToHealthRelation::particleSystems);
            f.Field("healthComponents", &ParticleSystemsToHealthRelation::healthComponents);
        }
        std::vector<ParticleSystemInitialSettings> _particleSystemsInitialSettings;
        std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
        std::vector<engine::Ref<Health>> healthComponents;
        bool isDone = false;
    };

    /// The generators' travel at full speed, metres.
    static constexpr float GeneratorTravel = 26.1f;

    static void Describe(engine::Fields<TankerBoss>& f) {
        f.Base<Boss>();
        f.Field("_generators", &TankerBoss::_generators);
        f.Field("generatorAnimationCurve", &TankerBoss::generatorAnimationCurve);
        f.Field("_filters", &TankerBoss::_filters);
        f.Field("_jets", &TankerBoss::_jets);
        f.Field("_particleSystemsToHealthRelations", &TankerBoss::_particleSystemsToHealthRelations);
        f.Field("_damagedSfx", &TankerBoss::_damagedSfx);
        f.Field("_damagedSfxVolumeRolloff", &TankerBoss::_damagedSfxVolumeRolloff);
        f.Field("_damagedSfxMinDistance", &TankerBoss::_damagedSfxMinDistance).Min(0.0);
        f.Field("_damagedSfxMaxDistance", &TankerBoss::_damagedSfxMaxDistance).Min(0.0);
        f.Field("_deadlyZoneRegularEnemyLeft", &TankerBoss::_deadlyZoneRegularEnemyLeft);
        f.Field("_deadlyZoneRegularEnemyRight", &TankerBoss::_deadlyZoneRegularEnemyRight);
    }

    // Editor-set.
    std::vector<Generator> _generators;
    engine::AnimationCurve generatorAnimationCurve =
        engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    std::vector<Filter> _filters;
    std::vector<Jet> _jets;
    std::vector<ParticleSystemsToHealthRelation> _particleSystemsToHealthRelations;
    engine::Ref<engine::AudioClip> _damagedSfx;
    /// The damage sound's volume over distance / `_damagedSfxMaxDistance`.
    engine::AnimationCurve _damagedSfxVolumeRolloff = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float _damagedSfxMinDistance = 10.0f;
    float _damagedSfxMaxDistance = 200.0f;
    engine::Ref<engine::BoxCollider> _deadlyZoneRegularEnemyLeft;
    engine::Ref<engine::BoxCollider> _deadlyZoneRegularEnemyRight;

    bool anyImportantModulesAlive() const { return _anyImportantModulesAlive; }
    /// The share of the modules other than armour that live.
    float lastImportantModulesT() const { return _lastImportantModulesT; }
    DestructionDirector* destructionDirector() const { return _destructionDirector.get(); }
    engine::AudioSource* damagedSfxAudioSource() const { return _damagedSfxAudioSource.get(); }

    bool isDangerous() const override;
    void OnModuleKilled(IModule& module) override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    void OnKilled() override;
    void Explode() override;
    void Hide() override {}

private:
    void UpdateParticleRelations(float s);

    engine::Ref<DestructionDirector> _destructionDirector;
    bool _anyImportantModulesAlive = true;
    float _lastImportantModulesT = 1.0f;
    int _deadlyZoneLayerMask = 0;
    GroundBossParts::DeadlyZoneResults _deadlyZoneResults{};
    engine::Ref<engine::AudioSource> _damagedSfxAudioSource;
    /// The modules other than armour, gathered on creation: a dead one that fell off as debris
    /// still counts as lost.
    std::vector<engine::Ref<EnemyModule>> _importantModules;
};

}  // namespace game
