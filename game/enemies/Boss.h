#pragma once

#include "game/enemies/EnemyBase.h"

namespace game {

/// The base of every boss (bombers and the airborne boss are bosses). Its own health refuses
/// every change, so weapons, explosions, modules' owner damage and effects never touch it: it
/// dies only by a forced kill once its modules are gone. It takes no status effect unless one
/// is added by force. An objective it reaches is destroyed, and it drives on.
class Boss : public EnemyBase {
public:
    enum class BossType { SmallBoss = 0, FinalWorldBoss = 1 };

    static void Describe(engine::Fields<Boss>& f) {
        f.Base<EnemyBase>();
        f.Field("_bossType", &Boss::_bossType);
    }

    BossType _bossType = BossType::SmallBoss;
    BossType bossType() const { return _bossType; }

    void OnCreate() override;

protected:
    /// The validation hook of the boss's own health: refuses every change.
    virtual bool ValidateOffsetFunc(Health& health, const HealthOffsetInfo& info);
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<GlobalStatusEffectAggregator<Boss>>(*this);
    }
    std::unique_ptr<StatusEffectTypeSet> GetStatusEffectTypeBlacklist() override;
    void OnObjectiveHit(Objective* objective) override;
    void OnKilled() override;
};

inline void DescribeEnum(engine::EnumValues<Boss::BossType>& e) {
    e.Value("SmallBoss", Boss::BossType::SmallBoss).Value("FinalWorldBoss", Boss::BossType::FinalWorldBoss);
}

}  // namespace game
