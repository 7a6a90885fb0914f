#pragma once

#include "game/combat/AbilityConfigBase.h"

namespace game {

/// The configuration of the projectile fire ability: the cooldowns of every ability, nothing of its own.
class FireProjectileAbilityConfig : public AbilityConfigBase {
public:
    static void Describe(engine::Fields<FireProjectileAbilityConfig>& f) { f.Base<AbilityConfigBase>(); }
};

}  // namespace game
