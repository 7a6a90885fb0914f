#pragma once

#include "game/enemies/EnemyBase.h"

namespace game {

/// The base of every boss (bombers and the airborne boss are bosses). Members so far: its
/// status-effect registry (its own health's refusal of every change and the forced kill come
/// with the bosses); the mission's boss test, the stepper and the score rules look for it.
class Boss : public EnemyBase {
public:
    static void Describe(engine::Fields<Boss>& f) { f.Base<EnemyBase>(); }

protected:
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<GlobalStatusEffectAggregator<Boss>>(*this);
    }
};

}  // namespace game
