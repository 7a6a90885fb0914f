/*
 * Turns a click in the build menu into a deploy box above a build point. ShowRadialMenu remembers
 * the point, the menu's click event calls Spawn with the item, and that hands point and template
 * to the second Spawn, which checks, creates the box, then spends. The remembered point is the
 * state shared between opening and buying, and HideRadialMenu clears it. The budget lives in the
 * MissionController, and camera panning is suspended while the menu is open.
 */
#include "game/combat/TowerSpawner.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Instantiate.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawnerDeployBox.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/kit/RadialMenu.h"
#include "game/ui/kit/RadialMenuItem.h"

namespace game {

void TowerSpawner::OnCreate() {
    // A second spawner disables itself and returns before subscribing, so one click cannot buy
    // twice.
    if (instance && instance.get() != this) {
        engine::Log::Error("TowerSpawner instance already exists.", &gameObject());
        SetEnabled(false);
        return;
    }
    instance = this;
    _created = true;
    _touchPanCameraScript = gameObject().GetComponent<TouchPanCameraScript>();
    _spawnBeacons.clear();
    if (!spawnersRoot) {
        engine::Log::Error("Please select 'spawnersRoot' object.", &gameObject());
    } else {
        // Inactive points are collected as well, because the spawner itself switches points off
        // while it is disabled.
        for (SpawnBeacon* beacon : spawnersRoot->GetComponentsInChildren<SpawnBeacon>(true))
            _spawnBeacons.emplace_back(beacon);
    }
    if (_spawnBeacons.empty()) SetEnabled(false);
    if (RadialMenu* menu = radialMenu.get()) {
        // Remembered separately from the public `radialMenu`, so OnDestroy unsubscribes from the
        // same menu even if that field has changed. The listener captures `this` and must not
        // outlive the spawner.
        _subscribedMenu = menu;
        _menuListener = menu->onItemClick.AddListener([this](RadialMenuItem* item) { Spawn(item); });
    }
}

void TowerSpawner::OnDestroy() {
    if (RadialMenu* menu = _subscribedMenu.get()) menu->onItemClick.RemoveListener(_menuListener);
    // A rejected duplicate must not clear the registration of the spawner in charge.
    if (instance == this) instance = nullptr;
}

// A used point stays hidden when the spawner is enabled again.
void TowerSpawner::SetSpawnBeaconsActive(bool value) {
    for (const auto& b : _spawnBeacons)
        if (SpawnBeacon* beacon = b.get()) beacon->gameObject().SetActive(value && beacon->isAvailable());
}

void TowerSpawner::SetSpawnBeaconScreenIndicatorsActive(bool value) {
    for (const auto& b : _spawnBeacons)
        if (SpawnBeacon* beacon = b.get()) beacon->SetScreenIndicatorTargetEnabled(value);
}

// Asks for any points at all, not for enough: with 1 left the menu opens, and a tower costing 3 is
// refused later in Spawn.
bool TowerSpawner::CanShowRadialMenu() {
    const MissionController* mission = MissionController::instance.get();
    return mission && mission->remainingEnergyBudget > 0;
}

void TowerSpawner::ShowRadialMenu(SpawnBeacon& spawnBeacon) {
    if (!CanShowRadialMenu()) {
        engine::Log::Error("Insufficient build points.", &gameObject());
        return;
    }
    _selectedSpawnBeacon = &spawnBeacon;
    if (RadialMenu* menu = radialMenu.get()) menu->Show();
    if (TouchPanCameraScript* panner = Panner()) panner->SetEnabled(false);
}

// Also callable by name when the menu's fade ends, so it can run again after a buy has already
// cleared the point.
void TowerSpawner::HideRadialMenu() {
    _selectedSpawnBeacon = nullptr;
    if (RadialMenu* menu = radialMenu.get()) menu->Hide();
    // A menu fading out after the view left the strategic stage (spawner off) leaves panning off.
    if (TouchPanCameraScript* panner = Panner(); panner && isActiveAndEnabled()) panner->SetEnabled(true);
}

void TowerSpawner::Spawn(RadialMenuItem* item) {
    // Copied first, because HideRadialMenu clears the selection.
    engine::Ref<SpawnBeacon> beacon = _selectedSpawnBeacon;
    HideRadialMenu();
    Spawn(beacon.get(), item ? item->towerTemplate.get() : nullptr);
}

TouchPanCameraScript* TowerSpawner::Panner() const {
    if (TouchPanCameraScript* own = _touchPanCameraScript.get()) return own;
    return TouchPanCameraScript::instance.get();
}

float TowerSpawner::GroundHeight(const engine::Vector3& p) const {
    // Without terrain bounds the ray has no length: the tower lands at the point's height.
    TouchPanCameraScript* panner = Panner();
    const auto bounds = panner ? panner->GetTerrainRootObjectBounds() : std::nullopt;
    if (!bounds) return p.y;
    engine::RaycastHit hit;
    // Looks straight down for terrain, no further than the terrain's own height, ignoring
    // triggers. From y = 30 over ground at 12 it returns 12; with no hit within that length it
    // returns 30.
    if (engine::Physics::Raycast(p, engine::vec3::down, hit, bounds->size().y,
                                 engine::LayerMask::GetMask({"Terrain"}), engine::QueryTriggerInteraction::Ignore))
        return hit.point.y;
    return p.y;
}

void TowerSpawner::Spawn(SpawnBeacon* spawnBeacon, Tower* towerTemplate) {
    // 1. Everything that can fail is checked before a point is spent.
    MissionController* mission = MissionController::instance.get();
    if (!spawnBeacon || !towerTemplate || !deployBoxTemplate || !mission) return;
    // Spending the last point is allowed: 3 left and a cost of 3 gives 0, which passes.
    if (!spawnBeacon->isAvailable() || mission->remainingEnergyBudget - towerTemplate->cost < 0) return;
    // 2. The box, above the point at the spawner's height.
    const engine::Vector3 p = spawnBeacon->transform().position();
    const engine::Quaternion r = spawnBeacon->transform().rotation();
    engine::Transform* root = towersRoot ? &towersRoot->transform() : nullptr;
    const engine::Vector3 start(p.x, transform().position().y, p.z);
    TowerSpawnerDeployBox* box = engine::Instantiate(deployBoxTemplate.get(), start,
                                                     engine::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f), root);
    // Nothing has been spent yet, so a failed instantiation costs the player nothing and leaves
    // the point available.
    if (!box) return;
    // 3-4. Where it lands.
    box->towersRoot = towersRoot;
    box->towerTemplate = towerTemplate;
    box->endPosition = engine::Vector3(p.x, GroundHeight(p), p.z);
    // Just the point's yaw is passed on, so a tilted point does not tilt the tower. The box's
    // OnStart reads this value, so it has to be set before that runs.
    box->targetYRotation = engine::EulerAngles(r).y;
    // 5-6. Spent, and the point used.
    mission->remainingEnergyBudget -= towerTemplate->cost;
    spawnBeacon->SetIsAvailable(false);
    // 7-8. Statistics and achievements.
    if (Statistics* statistics = mission->statistics())
        if (towerTemplate->towerType != TowerType::None) statistics->towersBuilt.OnTowerBuilt(towerTemplate->towerType);
    // Counted at the buy, not at the landing, and for type None too, which the statistics above
    // leave out.
    if (SocialManager* social = SocialManager::instance.get()) {
        social->AddProgress(AchievementType::BuildTowersOne, 1);
        social->AddProgress(AchievementType::BuildTowersTwo, 1);
        social->AddProgress(AchievementType::BuildTowersThree, 1);
    }
}

}  // namespace game
