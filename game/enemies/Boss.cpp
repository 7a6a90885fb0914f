/*
 * Makes a boss's own health refuse offsets and adds the boss's part to the death handling: the
 * mission's challenge first, then the achievements. The base OnCreate has to run first, because it
 * finds the health that the refusing hook is attached to.
 */
#include "game/enemies/Boss.h"

#include "game/missions/Challenges.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/Objective.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/SocialManager.h"

namespace game {

void Boss::OnCreate() {
    EnemyBase::OnCreate();
    // The health may outlive this component (a component can be destroyed alone), so the hook
    // holds the boss weakly; with the boss gone the hull keeps refusing, as it did with it.
    if (Health* health = _health.get())
        health->SetValidateOffsetFunc(
            [self = engine::Ref<Boss>(this)](Health& h, const HealthOffsetInfo& info) {
                Boss* boss = self.get();
                return boss && boss->ValidateOffsetFunc(h, info);
            });
}

bool Boss::ValidateOffsetFunc(Health&, const HealthOffsetInfo&) {
    // The hook calls this virtually, so a subclass can let chosen offsets through by overriding
    // it.
    return false;
}

std::unique_ptr<StatusEffectTypeSet> Boss::GetStatusEffectTypeBlacklist() {
    return std::make_unique<StatusEffectTypeSet>(
        StatusEffectTypeSet{StatusEffectType::SlowMovement, StatusEffectType::Healing,
                            StatusEffectType::EnergyShield, StatusEffectType::Corrosion});
}

void Boss::OnObjectiveHit(Objective* objective) {
    if (!objective) return;
    // Replaces the base behaviour, which deals a set damage and then kills the unit itself.
    if (Health* target = objective->health()) target->Kill();
}

void Boss::OnKilled() {
    EnemyBase::OnKilled();
    switch (_bossType) {
        case BossType::SmallBoss:
            break;
        case BossType::FinalWorldBoss:
            // Each link is optional: without a controller, a definition or this objective, the
            // kill simply goes unreported here.
            if (MissionController* mc = MissionController::instance.get())
                if (MissionDefinition* definition = mc->missionDefinition.get())
                    if (auto* challenge = definition->GetObjective<DefeatBossInUnderSecondsObjective>())
                        challenge->SetBossKilled(true);
            break;
        default:
            // Throws before the achievements below are reached, so a new boss type needs its own
            // case above.
            throw ArgumentOutOfRangeError("bossType", static_cast<long long>(_bossType));
    }
    SocialManager* social = SocialManager::instance.get();
    if (!social) return;
    // A boss of another enemy type dies without achievement progress.
    switch (_enemyType) {
        case EnemyType::BossWheeler:
            social->AddProgress(AchievementType::KillBossWorldOne, 1);
            break;
        case EnemyType::BossTanker:
            social->AddProgress(AchievementType::KillBossWorldTwo, 1);
            break;
        case EnemyType::BossSpaceShip:
            social->AddProgress(AchievementType::KillBossWorldThree, 1);
            break;
        default:
            break;
    }
}

}  // namespace game
