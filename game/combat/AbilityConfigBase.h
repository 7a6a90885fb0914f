#pragma once

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The configuration asset of one ability: its own cooldown and its alternate mode's.
class AbilityConfigBase : public engine::Asset {
public:
    static void Describe(engine::Fields<AbilityConfigBase>& f) {
        f.Field("cooldown", &AbilityConfigBase::cooldown).Min(0.0);
        f.Field("alternateCooldown", &AbilityConfigBase::alternateCooldown).Min(0.0);
    }

    float cooldown = 0.0f;           ///< seconds
    float alternateCooldown = 0.0f;  ///< seconds
};

}  // namespace game
