#pragma once

#include "game/enemies/FadeOutBase.h"

namespace game {

class AirborneEnemy;

/// The fade-out of bombers: a dive towards the side of the lost propeller (or straight ahead)
/// with no time limit, until the target height or the ground; then the bomber is killed by
/// force and dissolves over the configured time.
class FadeOutAirborne final : public FadeOutBase<FadeOutAirborneConfig> {
public:
    static void Describe(engine::Fields<FadeOutAirborne>& f) { f.Base<FadeOutBase<FadeOutAirborneConfig>>(); }

    /// Prepares the dive towards `point` (world), once.
    void StartFadingOutTowardsPoint(const engine::Vector3& point);
    void OnModuleKilled(IModule& module) override;
    bool initialized() const { return _initialized; }
    const engine::Vector3& killedEnemyVelocityCurrent() const { return _killedEnemyVelocityCurrent; }
    const engine::Vector3& killedEnemyVelocityDesired() const { return _killedEnemyVelocityDesired; }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

protected:
    void FadeUpdate(float timeSinceStart, float progress) override;
    void OnStartedFading() override;

private:
    void PrepareDive(const engine::Vector3& horizontal, bool markInitialized);

    engine::Ref<AirborneEnemy> _airborneEnemy;
    engine::Vector3 _killedEnemyVelocityDesired{0.0f};
    engine::Vector3 _killedEnemyVelocityCurrent{0.0f};
    engine::Quaternion _killedEnemyRotationDesired{1.0f, 0.0f, 0.0f, 0.0f};
    float _minYPosition = 0.0f;
    engine::Vector3 _initialExtents{0.0f};
    int _layerMask = 0;
    bool _initialized = false;
};

}  // namespace game
