#include "game/combat/ReloadAnimation.h"

#include <algorithm>

#include "game/combat/AbilityConfigBase.h"
#include "game/combat/Barrel.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/IAbility.h"
#include "game/combat/IGun.h"
#include "game/shell/foundation/Extensions.h"

namespace game {

void ReloadAnimation::RefreshAnimationDuration() {
    std::optional<float> duration;
    if (auto* slot = Extensions::GetComponentInParent<CompoundGun>(*this, true)) {
        if (IGun* primary = slot->primaryGun()) duration = GetAnimationDuration(*primary);
        if (!duration)
            if (IGun* secondary = slot->secondaryGun()) duration = GetAnimationDuration(*secondary);
    }
    if (!duration) {
        engine::Log::Error("The animation duration could not be determined.", &gameObject());
        return;
    }
    _animationDuration = *duration;
}

std::optional<float> ReloadAnimation::GetAnimationDuration(IGun& gun) const {
    for (const Barrel& barrel : gun.gunBarrels()) {
        if (barrel.reloadAnimation.get() != this) continue;
        const IFireAbility* ability = gun.GetFireAbility();
        const AbilityConfigBase* config = ability ? ability->config() : nullptr;
        const float cooldown = config ? config->cooldown : 0.0f;
        return std::max(cooldown - _delay - 0.0001f, 0.0f);
    }
    return std::nullopt;
}

}  // namespace game
