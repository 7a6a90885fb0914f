#pragma once

#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/StatusEffect.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Health;
class IGlobalStatusEffectAggregator;
class NavigationAgentStepper;

using StatusEffectTypeSet = std::set<StatusEffectType>;

/// Something that carries a status-effect registry (an enemy, an enemy module).
class IStatusEffectTarget {
public:
    virtual ~IStatusEffectTarget() = default;
    virtual bool isAlive() const = 0;
    virtual IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const = 0;
    /// The kinds the target refuses, or null for none.
    virtual const StatusEffectTypeSet* statusEffectTypeBlacklist() const = 0;
};

/// A target that slowing brakes.
class IStatusEffectSlowMovementTarget : public virtual IStatusEffectTarget {
public:
    /// Null when the target has no navigation agent (nothing to brake).
    virtual engine::NavMeshAgent* navigationAgent() const = 0;
    virtual NavigationAgentStepper* navigationAgentStepper() const = 0;
};

/// A target whose health components healing fields heal.
class IStatusEffectHealingTarget : public virtual IStatusEffectTarget {
public:
    virtual const std::vector<engine::Ref<Health>>& healthComponents() const = 0;
};

/// A target whose shields protect the healths on its object and below.
class IStatusEffectEnergyShieldTarget : public virtual IStatusEffectTarget {};

/// A target whose health components corrosion damages.
class IStatusEffectCorrosionTarget : public virtual IStatusEffectTarget {
public:
    virtual const std::vector<engine::Ref<Health>>& healthComponents() const = 0;
};

}  // namespace game
