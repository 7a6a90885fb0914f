#include "game/ui/hud/GunnerCameraGui.h"

#include "game/combat/CompoundGun.h"

namespace game {

void GunnerCameraGui::SetAbilities(CompoundGun& weaponSlot) { _weaponSlot = &weaponSlot; }

IFireAbility* GunnerCameraGui::primaryAbility() const {
    CompoundGun* slot = _weaponSlot.get();
    return slot ? slot->primaryGunFireAbility() : nullptr;
}

IFireAbility* GunnerCameraGui::secondaryAbility() const {
    CompoundGun* slot = _weaponSlot.get();
    return slot ? slot->secondaryGunFireAbility() : nullptr;
}

}  // namespace game
