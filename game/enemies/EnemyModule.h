#pragma once

#include <memory>
#include <vector>

#include "engine/serialize/Fields.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/ModuleBase.h"

namespace game {

/// A module of an enemy unit, with a status-effect registry of its own that takes corrosion
/// only (anything else must be added by force). On its death it hands its
/// `ownerStatusEffectsOnKilled` to the owner by force, so a boss takes them too.
class EnemyModule : public ModuleBase<EnemyBase>, public IStatusEffectCorrosionTarget {
public:
    static void Describe(engine::Fields<EnemyModule>& f) { f.Base<ModuleBase<EnemyBase>>(); }

    ~EnemyModule() override;

    /// Every health on the module's object and below, inactive ones included.
    const std::vector<engine::Ref<Health>>& healthComponents() const override { return _healthComponents; }
    bool isAlive() const override { return ModuleBase::isAlive(); }
    IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        return _globalStatusEffectAggregator.get();
    }
    const StatusEffectTypeSet* statusEffectTypeBlacklist() const override {
        return _statusEffectTypeBlacklist.get();
    }

    void OnCreate() override;
    void OnFrame() override;
    void OnChildrenChanged() override;

protected:
    virtual std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance();
    virtual std::unique_ptr<StatusEffectTypeSet> GetStatusEffectTypeBlacklist();
    void OnKilled(bool ownerIsAlive) override;

private:
    void RefillHealthComponents();

    std::vector<engine::Ref<Health>> _healthComponents;
    std::unique_ptr<IGlobalStatusEffectAggregator> _globalStatusEffectAggregator;
    std::unique_ptr<StatusEffectTypeSet> _statusEffectTypeBlacklist;
};

}  // namespace game
