#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/CompoundGun.h"

namespace game {

/// Shows one of a tower's weapon slots at a time. Members so far: `currentWeapon` over the
/// slots on the selector's object and below (the switch and its animation come with the
/// towers).
class WeaponSelector : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WeaponSelector>& f) { f.Base<engine::Behaviour>(); }

    int currentWeaponIndex() const { return _currentWeaponIndex; }
    void SetCurrentWeaponIndex(int index) { _currentWeaponIndex = index; }
    /// Every slot on the selector's object and below, inactive ones included, gathered on first read.
    const std::vector<engine::Ref<CompoundGun>>& weapons() const {
        if (!_weaponsGathered) {
            for (CompoundGun* gun : gameObject().GetComponentsInChildren<CompoundGun>(true))
                _weapons.emplace_back(gun);
            _weaponsGathered = true;
        }
        return _weapons;
    }
    /// The slot at the current index, or null.
    CompoundGun* currentWeapon() const {
        const auto& all = weapons();
        if (_currentWeaponIndex < 0 || _currentWeaponIndex >= static_cast<int>(all.size())) return nullptr;
        return all[static_cast<size_t>(_currentWeaponIndex)].get();
    }

private:
    int _currentWeaponIndex = 0;
    mutable std::vector<engine::Ref<CompoundGun>> _weapons;
    mutable bool _weaponsGathered = false;
};

}  // namespace game
