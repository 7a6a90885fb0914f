#pragma once

#include <vector>

#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/DestructionDirector.h"

namespace game {

/// The airborne boss: a bomber that stays up while at least `_minBomberPropellerModuleCount`
/// of its propellers live. When the count first falls below that, it crashes toward the mean
/// point of the modules it lost, plays its destruction chain and is killed by force; it keeps
/// its wave open while more than four events of the chain have still to start.
class SpaceshipBoss final : public AirborneEnemy {
public:
    static void Describe(engine::Fields<SpaceshipBoss>& f) {
        f.Base<AirborneEnemy>();
        f.Field("_minBomberPropellerModuleCount", &SpaceshipBoss::_minBomberPropellerModuleCount).Min(0);
    }

    int _minBomberPropellerModuleCount = 3;

    bool enoughBomberPropellerModulesAlive() const { return _enoughBomberPropellerModulesAlive; }
    /// The points of the killed modules, in the boss's local space.
    const std::vector<engine::Vector3>& killedBomberPropellerModulePositions() const {
        return _killedBomberPropellerModulePositions;
    }
    /// The mean of the killed modules' points in world space (the boss's position without any).
    engine::Vector3 crashPoint() const;

    bool isDangerous() const override;
    void OnModuleKilled(IModule& module) override;

    void OnCreate() override;
    void OnFrame() override;

protected:
    void OnStartedCrashing() override;

private:
    engine::Ref<DestructionDirector> _destructionDirector;
    bool _enoughBomberPropellerModulesAlive = true;
    std::vector<engine::Vector3> _killedBomberPropellerModulePositions;
    bool _killedPositionsCreated = false;
};

}  // namespace game
