/*
 * Holds the rules by which each kind of effect combines its live instances and acts on its target.
 * The shared update resets the totals, folds in each live instance and then evaluates once, even
 * when none is live. Slowing adds its shares and brakes the navigation stepper, healing and
 * corrosion turn the largest rate into a health change, and energy shields only keep their largest
 * deflection for others to read.
 */
#include "game/combat/StatusEffectAggregators.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/combat/Health.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/missions/MissionController.h"

namespace game {

namespace {

/// Gives every health component of a target the same offset, by index: a change handler may
/// refill the target's list.
template <typename Apply>
void ForEachHealth(const std::vector<engine::Ref<Health>>& healths, Apply apply) {
    // The size is read again on each pass, so a list that shrinks or grows during the call is not
    // overrun. Empty references are skipped.
    for (size_t i = 0; i < healths.size(); ++i)
        if (Health* health = healths[i].get()) apply(*health);
}

}  // namespace

const char* ToString(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::SlowMovement:
            return "SlowMovement";
        case StatusEffectType::Healing:
            return "Healing";
        case StatusEffectType::EnergyShield:
            return "EnergyShield";
        case StatusEffectType::Corrosion:
            return "Corrosion";
    }
    return "unknown";
}

// ---------------------------------------------------------------- slowing

void StatusEffectAggregatorSlowMovement::Restart() {
    aggregatedPercentage = 0.0f;
    aggregatedPercentagePermanent = 0.0f;
}

void StatusEffectAggregatorSlowMovement::Aggregate(const StatusEffectInstance&,
                                                   const StatusEffectSlowMovement& statusEffect) {
    // A timed 0.3 and an unlimited 0.5 give 0.8 in total, of which 0.5 is permanent.
    aggregatedPercentage += statusEffect.percentage();
    if (!statusEffect.hasTimeLimit()) aggregatedPercentagePermanent += statusEffect.percentage();
}

void StatusEffectAggregatorSlowMovement::Evaluate() {
    if (!target.navigationAgent()) return;
    NavigationAgentStepper* stepper = target.navigationAgentStepper();
    if (!stepper) return;
    // Shares of 0.7 and 0.6 sum to 1.3, clamp to 1 and give a cap of 0; a single 0.25 at initial
    // speed 4 gives 3.
    const float cap = stepper->initialSpeed() * (1.0f - engine::Mathf::Clamp01(aggregatedPercentage));
    // A slower target is left alone, as this step only brakes. Passing it also means the speed is
    // above a cap of at least 0 for a nonnegative initial speed, so the division below is not by
    // zero.
    if (stepper->velocityMagnitude() <= cap) return;
    // The braking factor is the mission's; without one there is nothing to brake by.
    const MissionController* mission = MissionController::instance.get();
    const EnemyUnitsSharedConfiguration* shared =
        mission ? mission->enemyUnitsSharedConfiguration.get() : nullptr;
    if (!shared) return;
    const engine::Vector3 velocity = stepper->velocity();
    const engine::Vector3 capped = velocity / stepper->velocityMagnitude() * cap;
    // Deceleration 2, initial speed 4 and a frame of 0.02 s allow a change of 0.16, so a strong
    // slow takes several frames to bite.
    const float maxDelta = shared->frozenDeceleration() * stepper->initialSpeed() * engine::Time::deltaTime();
    stepper->SetVelocity(engine::MoveTowards(velocity, capped, maxDelta));
}

// ---------------------------------------------------------------- healing

void StatusEffectAggregatorHealing::Evaluate() {
    // Scaling by frame time makes the rate points per second: 5 over 0.02 s heals 0.1.
    const float amount = _aggregatedRate * engine::Time::deltaTime();
    ForEachHealth(target.healthComponents(), [&](Health& h) {
        h.Increase(HealthOffsetInfo{std::nullopt, nullptr, amount});
    });
}

// ---------------------------------------------------------------- energy shields

void StatusEffectAggregatorEnergyShield::Aggregate(const StatusEffectInstance&,
                                                   const StatusEffectEnergyShield& statusEffect) {
    // Shields do not stack: 0.3 and 0.5 give 0.5, not 0.8.
    aggregatedDamageDeflection = std::max(aggregatedDamageDeflection, statusEffect.damageDeflection());
}

// ---------------------------------------------------------------- corrosion

void StatusEffectAggregatorCorrosion::Evaluate() {
    const float amount = _aggregatedRate * engine::Time::deltaTime();
    ForEachHealth(target.healthComponents(), [&](Health& h) {
        h.Decrease(HealthOffsetInfo{std::nullopt, nullptr, amount});
    });
}

}  // namespace game
