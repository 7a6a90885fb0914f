/*
 * Aims the guns of the cinematic's tower at one object, looking up its collider once and handing
 * it to each gun the weapon selector holds.
 */
#include "game/camera/TowerCinematic.h"

#include "engine/physics/Collider.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/WeaponSelector.h"

namespace game {

void TowerCinematic::OnCreate() {
    CinematicBase<Tower>::OnCreate();
    if (!shootAt) engine::Log::Error("TowerCinematic 'shootAt' parameter is null.");
}

void TowerCinematic::SetTowerGunsTarget(engine::Transform* aimAt) {
    Tower* tower = target.get();
    WeaponSelector* selector = tower ? tower->weaponSelector() : nullptr;
    if (!selector) return;
    // Without `aimAt` the collider is null and is still passed on, and the guns are switched to AI
    // control in that case too.
    engine::Collider* collider =
        aimAt ? aimAt->gameObject().GetComponentInChildren<engine::Collider>(true) : nullptr;
    for (const engine::Ref<CompoundGun>& ref : selector->weapons()) {
        CompoundGun* gun = ref.get();
        if (!gun) continue;
        gun->SetControllerType(ControllerType::AI);
        // The shot's object need not be an enemy.
        gun->targetInfo().SetInfo(collider, true);
    }
}

}  // namespace game
