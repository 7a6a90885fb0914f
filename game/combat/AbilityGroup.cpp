#include "game/combat/AbilityGroup.h"

namespace game {

Cooldown& AbilityGroup::globalCooldown() {
    if (!_globalCooldown) _globalCooldown.emplace(_config ? _config->globalCooldown() : 0.0f);
    return *_globalCooldown;
}

void AbilityGroup::OnCreate() {
    globalCooldown();
    _abilities.clear();
    for (IAbility* ability : gameObject().GetComponentsInChildren<IAbility>(false))
        _abilities.emplace_back(ability);
    if (!_config) {
        engine::Log::Error("AbilityGroup '_config' is not set.", &gameObject());
        SetEnabled(false);
    }
}

}  // namespace game
