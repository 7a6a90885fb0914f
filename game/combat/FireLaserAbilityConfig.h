#pragma once

#include "game/combat/AbilityConfigBase.h"

namespace game {

/// The configuration of the laser: the cooldowns of every ability, nothing of its own.
class FireLaserAbilityConfig : public AbilityConfigBase {
public:
    static void Describe(engine::Fields<FireLaserAbilityConfig>& f) { f.Base<AbilityConfigBase>(); }
};

}  // namespace game
