#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/WeaponSelector.h"

namespace game {

/// A tower with its weapon slots; the player's own tower is the one the gunner view enters.
/// Members so far: `weaponSelector` (turning, the player's control and activation come with
/// the towers; the mission controller and the camera navigator pass it around).
class Tower : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Tower>& f) { f.Base<engine::Behaviour>(); }

    /// The selector on the tower's object, looked up on first use; null without one.
    WeaponSelector* weaponSelector() {
        if (!_weaponSelector) _weaponSelector = gameObject().GetComponent<WeaponSelector>();
        return _weaponSelector.get();
    }

private:
    engine::Ref<WeaponSelector> _weaponSelector;
};

}  // namespace game
