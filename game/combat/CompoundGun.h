#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/IGun.h"
#include "game/combat/TargetInfo.h"

namespace game {

/// A weapon slot of a tower: a primary gun and an optional secondary gun. Members so far:
/// `_primaryGun`, `_secondaryGun`, `primaryGun`, `secondaryGun`, `targetInfo` and
/// `SetTargetInfo` with a collider (aiming, AI targeting and line of sight come with the towers).
class CompoundGun : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CompoundGun>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_primaryGun", &CompoundGun::_primaryGun);
        f.Field("_secondaryGun", &CompoundGun::_secondaryGun);
    }
    engine::Ref<engine::GameObject> _primaryGun;    ///< carries an `IGun`
    engine::Ref<engine::GameObject> _secondaryGun;  ///< optional

    IGun* primaryGun() const { return _primaryGun ? _primaryGun->GetComponent<IGun>() : nullptr; }
    IGun* secondaryGun() const { return _secondaryGun ? _secondaryGun->GetComponent<IGun>() : nullptr; }
    TargetInfo& targetInfo() { return _targetInfo; }
    void SetTargetInfo(engine::Collider* collider) { _targetInfo.SetInfo(collider); }

private:
    TargetInfo _targetInfo;
};

}  // namespace game
