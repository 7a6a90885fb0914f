/*
 * Binds the mission, objective, score and enemy classes to the string names under which content
 * refers to them. It is one flat pass over the registry passed in, with a single call handing that
 * registry on for the enemy modules. No state is kept here. A new content type of this area needs
 * its header included above and an entry below.
 */
#include "game/missions/RegisterMissions.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/AirborneEnemySpawner.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/Door.h"
#include "game/enemies/FadeOutAirborne.h"
#include "game/enemies/FadeOutByFalling.h"
#include "game/enemies/NavigationAgentVolumeFromSpeed.h"
#include "game/enemies/SpaceshipBoss.h"
#include "game/enemies/FlyingTransporter.h"
#include "game/enemies/Warp.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/FadeOutLanded.h"
#include "game/enemies/EnemyModule.h"
#include "game/enemies/RegisterEnemyModules.h"
#include "game/enemies/HoverCar.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/Objective.h"
#include "game/missions/KeepObjectivesUnharmedObjective.h"
#include "game/missions/ObjectiveCrate.h"
#include "game/missions/ObjectiveGate.h"
#include "game/missions/ObjectiveModule.h"
#include "game/missions/PreventEnemiesFromReachingTriggerObjective.h"
#include "game/missions/ProtectObjectivesObjective.h"
#include "game/missions/ProtectVehiclesObjective.h"
#include "game/enemies/EnemyUnitsSharedConfiguration.h"
#include "game/missions/Challenges.h"
#include "game/missions/Asteroid.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/ComboUpdater.h"
#include "game/missions/Drone.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/NavigationAgentRigidbody.h"
#include "game/missions/NavigationPathsVisualizer.h"
#include "game/missions/RewardBase.h"
#include "game/missions/ScoreDefinition.h"
#include "game/missions/ScoreManager.h"
#include "game/missions/Teleporter.h"
#include "game/missions/TutorialController.h"

namespace game {

// The string is the contract with content, not the C++ name. Renaming a class needs no content
// change as long as its string stays; changing the string cuts off content that uses the old one.
void RegisterMissions(engine::TypeRegistry& r) {
    // The mission hub.
    r.Register<MissionController>("MissionController");
    r.Register<MissionDefinition>("MissionDefinition");
    r.Register<TutorialController>("TutorialController");
    r.Register<Drone>("Drone");
    // Objectives and challenges.
    r.Register<ClearAllWavesObjective>("ClearAllWavesObjective");
    // ProtectVehiclesObjective derives from this class, yet both have their own entry because
    // content can name either. Their shared IndeterminateObjectiveBase appears only in their field
    // descriptions.
    r.Register<ProtectObjectivesObjective>("ProtectObjectivesObjective");
    r.Register<KeepObjectivesUnharmedObjective>("KeepObjectivesUnharmedObjective");
    r.Register<ProtectVehiclesObjective>("ProtectVehiclesObjective");
    r.Register<PreventEnemiesFromReachingTriggerObjective>("PreventEnemiesFromReachingTriggerObjective");
    // From here to DefeatBossInUnderSecondsObjective, no included header is named after the class,
    // so look for the declarations in a shared header.
    r.Register<MaxMovesObjective>("MaxMovesObjective");
    r.Register<MinMovesObjective>("MinMovesObjective");
    r.Register<KillEnemiesObjective>("KillEnemiesObjective");
    r.Register<KillEnemiesByKillingBomberObjective>("KillEnemiesByKillingBomberObjective");
    r.Register<KillWithSpecificGunObjective>("KillWithSpecificGunObjective");
    r.Register<ScoreMultikillsObjective>("ScoreMultikillsObjective");
    r.Register<ScoreMultikillSizeObjective>("ScoreMultikillSizeObjective");
    r.Register<DestroyCratesObjective>("DestroyCratesObjective");
    r.Register<ReachAccuracyObjective>("ReachAccuracyObjective");
    r.Register<DeploySpecificTowerObjective>("DeploySpecificTowerObjective");
    r.Register<DefeatBossInUnderSecondsObjective>("DefeatBossInUnderSecondsObjective");
    // Declared in RewardBase.h. It inherits the obsolete warning logged on creation and adds just
    // an amount field.
    r.Register<CreditsReward>("CreditsReward");
    // Score.
    r.Register<ScoreDefinition>("ScoreDefinition");
    // Its multi-kill award is a reference to a ScoreDefinition, the asset type registered just
    // before it.
    r.Register<ScoreManager>("ScoreManager");
    // Mission props and enemies.
    r.Register<EnemyMovementSfx>("EnemyMovementSfx");
    r.Register<EnemyUnitsSharedConfiguration>("EnemyUnitsSharedConfiguration");
    r.Register<NavigationPathsVisualizer>("NavigationPathsVisualizer");
    r.Register<Asteroid>("Asteroid");
    r.Register<Teleporter>("Teleporter");
    r.Register<ComboUpdater>("ComboUpdater");
    r.Register<NavigationAgentRigidbody>("NavigationAgentRigidbody");
    // ScoreManager sorts kills by these C++ classes: Boss and AirborneEnemy include their
    // subclasses, while HoverCar must match exactly.
    r.Register<Boss>("Boss");
    r.Register<AirborneEnemy>("AirborneEnemy");
    r.Register<SpaceshipBoss>("SpaceshipBoss");
    // Enemies, their paths, spawners and fade-outs.
    r.Register<HoverCar>("HoverCar");
    r.Register<EnemyModule>("EnemyModule");
    // BomberPropellerModule is not left to this call; it has its own entry further down.
    RegisterEnemyModules(r);
    r.Register<Waypoint>("Waypoint");
    r.Register<EnemySpawner>("EnemySpawner");
    // ObjectiveGate looks for this component on its own object and starts it when it bursts.
    r.Register<FadeOutLanded>("FadeOutLanded");
    r.Register<FadeOutLandedConfig>("FadeOutLandedConfig");
    // The structure that ProtectObjectivesObjective searches for below its root.
    r.Register<Objective>("Objective");
    r.Register<ObjectiveModule>("ObjectiveModule");
    r.Register<ObjectiveCrate>("ObjectiveCrate");
    // Content links it from the objectiveGate field of PreventEnemiesFromReachingTriggerObjective;
    // the link back is made at run time.
    r.Register<ObjectiveGate>("ObjectiveGate");
    r.Register<AirborneEnemySpawner>("AirborneEnemySpawner");
    r.Register<FlyingTransporter>("FlyingTransporter");
    r.Register<Door>("Door");
    r.Register<Warp>("Warp");
    r.Register<FadeOutByFalling>("FadeOutByFalling");
    r.Register<FadeOutAirborne>("FadeOutAirborne");
    r.Register<FadeOutAirborneConfig>("FadeOutAirborneConfig");
    r.Register<BomberPropellerModule>("BomberPropellerModule");
    r.Register<NavigationAgentVolumeFromSpeed>("NavigationAgentVolumeFromSpeed");
}

}  // namespace game
