#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawnerDeployBox.h"
#include "game/ui/kit/RadialMenu.h"

namespace game {

class RadialMenuItem;
class Tower;
class TouchPanCameraScript;

/// Deploys the player's automatic towers on the mission's build points: the build menu opens for
/// one build point, and a buy spends the tower's cost, uses up the point and drops a deploy box
/// that builds the tower. Enabled in the strategic view only; disabled, it hides every point.
class TowerSpawner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TowerSpawner>& f) {
        f.Base<engine::Behaviour>();
        f.Field("spawnersRoot", &TowerSpawner::spawnersRoot);
        f.Field("towersRoot", &TowerSpawner::towersRoot);
        f.Field("radialMenu", &TowerSpawner::radialMenu);
        f.Field("deployBoxTemplate", &TowerSpawner::deployBoxTemplate);
    }
    /// The build menu's fade ends in `HideRadialMenu`.
    static void Methods(engine::MethodTable<TowerSpawner>& m) {
        m.Base<engine::Behaviour>();
        m.Method("HideRadialMenu", &TowerSpawner::HideRadialMenu);
    }
    static inline engine::Ref<TowerSpawner> instance;

    engine::Ref<engine::GameObject> spawnersRoot;                ///< parent of the build points
    engine::Ref<engine::GameObject> towersRoot;                  ///< optional parent of boxes and towers
    engine::Ref<RadialMenu> radialMenu;                          ///< the build menu
    engine::Ref<TowerSpawnerDeployBox> deployBoxTemplate;

    const std::vector<engine::Ref<SpawnBeacon>>& spawnBeacons() const { return _spawnBeacons; }
    bool hasSpawnBeacons() const { return !_spawnBeacons.empty(); }
    SpawnBeacon* selectedSpawnBeacon() const { return _selectedSpawnBeacon.get(); }
    /// The build menu, or null.
    engine::Behaviour* buildMenu() const { return radialMenu.get(); }

    /// Build points remain.
    static bool CanShowRadialMenu();
    /// Opens the build menu for the point (an error without build points).
    void ShowRadialMenu(SpawnBeacon& spawnBeacon);
    /// Closes the build menu and forgets its point.
    void HideRadialMenu();
    /// The buy of the menu's item on the remembered point.
    void Spawn(RadialMenuItem* item);
    /// Builds `towerTemplate` on the point: nothing (and nothing spent) when the point is used,
    /// the points do not cover the cost, or the template or the deploy box is missing.
    void Spawn(SpawnBeacon* spawnBeacon, Tower* towerTemplate);
    void SetSpawnBeaconScreenIndicatorsActive(bool value);

    void OnCreate() override;
    void OnEnable() override { SetSpawnBeaconsActive(true); }
    void OnDisable() override { SetSpawnBeaconsActive(false); }
    void OnDestroy() override;

private:
    void SetSpawnBeaconsActive(bool value);
    float GroundHeight(const engine::Vector3& p) const;
    /// The strategic panner: the one on this object, else the scene's (it sits on the camera rig).
    TouchPanCameraScript* Panner() const;

    engine::Ref<TouchPanCameraScript> _touchPanCameraScript;
    std::vector<engine::Ref<SpawnBeacon>> _spawnBeacons;
    engine::Ref<SpawnBeacon> _selectedSpawnBeacon;
    engine::Ref<RadialMenu> _subscribedMenu;
    engine::ListenerId _menuListener = 0;
    bool _created = false;
};

}  // namespace game
