#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/IGun.h"

namespace game {

/// A tower's weapon slot: a primary gun and an optional secondary one. Members so far:
/// `_primaryGun` and `primaryGun` (targeting and the controller type come with the towers).
class CompoundGun : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CompoundGun>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_primaryGun", &CompoundGun::_primaryGun);
    }

    engine::Ref<engine::GameObject> _primaryGun;  ///< the object that carries the primary `IGun`

    /// The gun on `_primaryGun`, or null when it is missing or carries none.
    IGun* primaryGun() const {
        engine::GameObject* go = _primaryGun.get();
        return go ? go->GetComponent<IGun>() : nullptr;
    }
};

}  // namespace game
