#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/IOnLandedSubscriber.h"

namespace game {

/// The landing craft: lowers a unit (the object of the navigation agent on this object or
/// above, else this object) vertically from the air onto the navmesh along a curve, fading its
/// thrusters near the ground, then hands the unit back to its agent.
class AirborneEnemySpawner : public engine::Behaviour {
public:
    /// One thruster: an optional body that falls away after landing, and its effect.
    struct Thruster {
        static void Describe(engine::Fields<Thruster>& f) {
            f.Field("rigidbody", &Thruster::rigidbody);
            f.Field("particleSystem", &Thruster::particleSystem);
        }
        engine::Ref<engine::Rigidbody> rigidbody;
        engine::Ref<engine::ParticleSystem> particleSystem;
    };

    static void Describe(engine::Fields<AirborneEnemySpawner>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_landingDuration", &AirborneEnemySpawner::_landingDuration).Min(0.0);
        f.Field("_landingCurve", &AirborneEnemySpawner::_landingCurve);
        f.Field("_landOnStart", &AirborneEnemySpawner::_landOnStart);
        f.Field("_thrusters", &AirborneEnemySpawner::_thrusters);
        f.Field("_thrustersAudioSource", &AirborneEnemySpawner::_thrustersAudioSource);
        f.Field("_thrustersStoppingDistance", &AirborneEnemySpawner::_thrustersStoppingDistance).Min(0.0);
    }

    // Editor-set.
    float _landingDuration = 1.0f;  ///< seconds
    engine::AnimationCurve _landingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool _landOnStart = false;
    std::vector<Thruster> _thrusters;
    engine::Ref<engine::AudioSource> _thrustersAudioSource;
    float _thrustersStoppingDistance = 100.0f;  ///< metres above the ground where the thrusters fade

    bool hasLanded() const { return _hasLanded; }
    bool isLanding() const { return _landingStartTime >= 0.0f; }
    const engine::Vector3& endPosition() const { return _endPosition; }

    /// Starts the descent; does nothing once landed or while landing.
    void Land();

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    /// Finds the ground below; false (the craft then disables itself) when there is none.
    bool PrepareLanding();
    void Landed();

    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    std::vector<engine::Ref<IOnLandedSubscriber>> _onLandedSubscribers;
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _endPosition{0.0f};
    float _landingStartTime = -1.0f;
    bool _hasLanded = false;
    bool _agentUpdatesPosition = true;
    bool _agentUpdatesRotation = true;
};

}  // namespace game
