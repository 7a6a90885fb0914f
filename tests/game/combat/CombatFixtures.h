#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"

namespace test {

/// A status-effect target as an enemy is one: every target interface, its healths collected on
/// creation (inactive ones included), its registry updated once per frame.
class TestTarget : public engine::Behaviour,
                   public game::IStatusEffectSlowMovementTarget,
                   public game::IStatusEffectHealingTarget,
                   public game::IStatusEffectEnergyShieldTarget,
                   public game::IStatusEffectCorrosionTarget {
public:
    bool alive = true;
    bool updateEachFrame = true;  ///< as an enemy does; off, a test updates the registry itself
    std::optional<game::StatusEffectTypeSet> blacklist;
    game::GlobalStatusEffectAggregator<TestTarget> registry{*this};

    bool isAlive() const override { return alive; }
    game::IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        return const_cast<game::GlobalStatusEffectAggregator<TestTarget>*>(&registry);
    }
    const game::StatusEffectTypeSet* statusEffectTypeBlacklist() const override {
        return blacklist ? &*blacklist : nullptr;
    }
    engine::NavMeshAgent* navigationAgent() const override { return _agent.get(); }
    game::NavigationAgentStepper* navigationAgentStepper() const override { return _stepper.get(); }
    const std::vector<engine::Ref<game::Health>>& healthComponents() const override { return _healths; }

    void OnCreate() override {
        for (game::Health* h : gameObject().GetComponentsInChildren<game::Health>(true))
            _healths.emplace_back(h);
        _agent = gameObject().GetComponent<engine::NavMeshAgent>();
        _stepper = gameObject().GetComponent<game::NavigationAgentStepper>();
    }
    void OnFrame() override {
        if (updateEachFrame) registry.Update();
    }

private:
    std::vector<engine::Ref<game::Health>> _healths;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<game::NavigationAgentStepper> _stepper;
};

/// A target that takes corrosion only (as enemy modules are built).
class CorrosionOnlyTarget : public engine::Behaviour, public game::IStatusEffectCorrosionTarget {
public:
    game::GlobalStatusEffectAggregator<CorrosionOnlyTarget> registry{*this};
    bool isAlive() const override { return true; }
    game::IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        return const_cast<game::GlobalStatusEffectAggregator<CorrosionOnlyTarget>*>(&registry);
    }
    const game::StatusEffectTypeSet* statusEffectTypeBlacklist() const override { return nullptr; }
    const std::vector<engine::Ref<game::Health>>& healthComponents() const override { return _healths; }

private:
    std::vector<engine::Ref<game::Health>> _healths;
};

/// An enemy that stands still (or is moved by its test): its own frame logic is off.
class StandingEnemy : public game::EnemyBase {
public:
    std::unique_ptr<game::IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<game::GlobalStatusEffectAggregator<StandingEnemy>>(*this);
    }
};

/// A mission controller with its definition (a later mission: no tutorial) and, when given,
/// the shared enemy configuration; its statistics exist from its first frame on.
inline game::MissionController* MakeMission(game::EnemyUnitsSharedConfiguration* shared = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Mission");
    object->SetActive(false);
    auto* definition = object->AddComponent<game::MissionDefinition>();
    definition->number = 5;
    auto* mission = object->AddComponent<game::MissionController>();
    mission->missionDefinition = definition;
    mission->enemyUnitsSharedConfiguration = shared;
    object->SetActive(true);
    return mission;
}

/// An effect asset of type T, owned by the caller.
template <typename T>
std::unique_ptr<T> MakeEffect(const char* name, float duration = -1.0f) {
    auto effect = std::make_unique<T>();
    effect->name = name;
    effect->_duration = duration;
    return effect;
}

}  // namespace test
