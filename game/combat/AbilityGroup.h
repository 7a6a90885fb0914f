#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/AbilityGroupConfig.h"
#include "game/combat/Cooldown.h"
#include "game/combat/IAbility.h"

namespace game {

/// Sits on an object above abilities and gives them one shared global cooldown, ticked each
/// frame.
class AbilityGroup : public engine::Behaviour, public IAbilityGroup {
public:
    static void Describe(engine::Fields<AbilityGroup>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_config", &AbilityGroup::_config);
    }

    engine::Ref<AbilityGroupConfig> _config;  ///< editor-set

    const AbilityGroupConfig* config() const { return _config.get(); }
    /// Made on first use with the configuration's duration (0 without one).
    Cooldown& globalCooldown();
    /// Every ability on the group's object and its active descendants, as found on creation.
    const std::vector<engine::Ref<IAbility>>& abilities() const { return _abilities; }

    /// Without a configuration: logs the error naming the field and disables itself; its
    /// global cooldown then lasts 0 s.
    void OnCreate() override;
    void OnFrame() override { globalCooldown().Update(); }

private:
    std::optional<Cooldown> _globalCooldown;
    std::vector<engine::Ref<IAbility>> _abilities;
};

}  // namespace game
