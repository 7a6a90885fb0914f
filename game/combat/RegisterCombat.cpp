/*
 * Binds each combat class to a string in the engine's type registry, in one pass with no state of
 * its own. The string is the key and the template argument is the C++ type, and here the two are
 * spelled alike throughout. The groups only order the list for reading.
 */
#include "game/combat/RegisterCombat.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/combat/AOE.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/AbilityGroupConfig.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/EnergyBall.h"
#include "game/combat/Explosion.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/combat/FireAOEAbility.h"
#include "game/combat/FireAOEAbilityConfig.h"
#include "game/combat/FireEnergyBallAbility.h"
#include "game/combat/FireGrenadeAbility.h"
#include "game/combat/FireLaserAbility.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/combat/Grenade.h"
#include "game/combat/GravitySource.h"
#include "game/combat/AdditiveKickbackTarget.h"
#include "game/combat/Emitter.h"
#include "game/combat/Gun.h"
#include "game/combat/Laser.h"
#include "game/combat/ProjectileShellEjector.h"
#include "game/combat/Health.h"
#include "game/combat/MortarShell.h"
#include "game/combat/OrbitalTowerSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/SpearMissile.h"
#include "game/combat/ReloadAnimation.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/TVMissile.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/TVMissileOcclusionBox.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerBase.h"
#include "game/combat/TowerSpawnerDeployBox.h"
#include "game/combat/TowerSpawnerIndicator.h"
#include "game/combat/TowerSpawnerMenu.h"
#include "game/combat/TowerSpawner.h"
#include "game/combat/WeaponSelector.h"

namespace game {

// A class can be renamed in C++ as long as its string stays, since the string is what content
// refers to. A new type needs its header above and a line in the fitting group.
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
    // ReloadAnimation reads the cooldown through this base, whichever concrete config the ability
    // holds.
    r.Register<AbilityConfigBase>("AbilityConfigBase");
    r.Register<FireProjectileAbilityConfig>("FireProjectileAbilityConfig");
    r.Register<FireAOEAbilityConfig>("FireAOEAbilityConfig");
    r.Register<FireLaserAbilityConfig>("FireLaserAbilityConfig");
    // Projectiles, explosions and the fire abilities.
    r.Register<FastNarrowVirtualCollider>("FastNarrowVirtualCollider");
    // Needs a Rigidbody on the same object, or its OnCreate disables it. It looks up
    // FastNarrowVirtualCollider on that object too.
    r.Register<Projectile>("Projectile");
    r.Register<MortarShell>("MortarShell");
    r.Register<Grenade>("Grenade");
    // GrenadeCluster, like GuidedMissile below, has no include named after it; its declaration
    // comes in through another header of the list, so take care when removing one.
    r.Register<GrenadeCluster>("GrenadeCluster");
    r.Register<SpearMissile>("SpearMissile");
    r.Register<GuidedMissile>("GuidedMissile");
    r.Register<EnergyBall>("EnergyBall");
    // Projectile looks for this component on the pooled instance's own object, so it belongs on
    // the root of the explosion template, not on a child.
    r.Register<Explosion>("Explosion");
    r.Register<FireProjectileAbility>("FireProjectileAbility");
    r.Register<FireGrenadeAbility>("FireGrenadeAbility");
    r.Register<FireEnergyBallAbility>("FireEnergyBallAbility");
    r.Register<FireAOEAbility>("FireAOEAbility");
    r.Register<FireLaserAbility>("FireLaserAbility");
    r.Register<AOE>("AOE");
    // Guns and weapon slots.
    r.Register<Gun>("Gun");
    r.Register<Emitter>("Emitter");
    r.Register<Laser>("Laser");
    r.Register<AdditiveKickbackTarget>("AdditiveKickbackTarget");
    // Its casing template should carry a TimedDisable, a type that is not registered in this
    // function.
    r.Register<ProjectileShellEjector>("ProjectileShellEjector");
    // Has to sit under a CompoundGun, and a barrel of that slot's primary or secondary gun must
    // refer to it. Otherwise its duration stays 0 and each step jumps straight to its end.
    r.Register<ReloadAnimation>("ReloadAnimation");
    r.Register<CompoundGun>("CompoundGun");
    r.Register<WeaponSelector>("WeaponSelector");
    // Towers and their deployment.
    r.Register<Tower>("Tower");
    r.Register<TowerSpawner>("TowerSpawner");
    // Looks for a ScreenIndicatorTarget beside it, which comes from the controls code and is not
    // in this list; the beacon works without one.
    r.Register<SpawnBeacon>("SpawnBeacon");
    r.Register<TowerSpawnerDeployBox>("TowerSpawnerDeployBox");
    r.Register<TowerSpawnerIndicator>("TowerSpawnerIndicator");
    r.Register<TowerSpawnerMenu>("TowerSpawnerMenu");
    // The steerable missile.
    r.Register<TVMissile>("TVMissile");
    r.Register<TVMissileCamera>("TVMissileCamera");
    r.Register<TVMissileOcclusionBox>("TVMissileOcclusionBox");
    // Prototypes placed in test scenes.
    r.Register<TowerBase>("TowerBase");
    r.Register<OrbitalTowerSpawner>("OrbitalTowerSpawner");
    r.Register<GravitySource>("GravitySource");
}

}  // namespace game
