#include "game/combat/RegisterCombat.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/AbilityGroupConfig.h"
#include "game/combat/Explosion.h"
#include "game/combat/FireAOEAbilityConfig.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/combat/Health.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"

namespace game {

void RegisterCombat(engine::TypeRegistry& r) {
    // Health and status effects.
    r.Register<Health>("Health");
    r.Register<StatusEffectSlowMovement>("StatusEffectSlowMovement");
    r.Register<StatusEffectHealing>("StatusEffectHealing");
    r.Register<StatusEffectEnergyShield>("StatusEffectEnergyShield");
    r.Register<StatusEffectCorrosion>("StatusEffectCorrosion");
    r.Register<StatusEffectContext>("StatusEffectContext");
    // Abilities.
    r.Register<AbilityGroup>("AbilityGroup");
    r.Register<AbilityGroupConfig>("AbilityGroupConfig");
    r.Register<AbilityConfigBase>("AbilityConfigBase");
    r.Register<FireProjectileAbilityConfig>("FireProjectileAbilityConfig");
    r.Register<FireAOEAbilityConfig>("FireAOEAbilityConfig");
    r.Register<FireLaserAbilityConfig>("FireLaserAbilityConfig");
    // Towers and their deployment.
    r.Register<Tower>("Tower");
    r.Register<TowerSpawner>("TowerSpawner");
    r.Register<SpawnBeacon>("SpawnBeacon");
    // Explosions.
    r.Register<Explosion>("Explosion");
}

}  // namespace game
