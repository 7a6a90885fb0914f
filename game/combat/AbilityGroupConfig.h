#pragma once

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The ability group's configuration: the global cooldown shared by its abilities.
class AbilityGroupConfig : public engine::Asset {
public:
    static void Describe(engine::Fields<AbilityGroupConfig>& f) {
        f.Field("_globalCooldown", &AbilityGroupConfig::_globalCooldown).Min(0.0);
    }

    float globalCooldown() const { return _globalCooldown; }

    float _globalCooldown = 0.0f;  ///< seconds
};

}  // namespace game
