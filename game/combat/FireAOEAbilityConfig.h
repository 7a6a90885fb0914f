#pragma once

#include "game/combat/AbilityConfigBase.h"

namespace game {

/// The configuration of the area-effect fire ability: the cooldowns of every ability, nothing of its own.
class FireAOEAbilityConfig : public AbilityConfigBase {
public:
    static void Describe(engine::Fields<FireAOEAbilityConfig>& f) { f.Base<AbilityConfigBase>(); }
};

}  // namespace game
