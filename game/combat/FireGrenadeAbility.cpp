#include "game/combat/FireGrenadeAbility.h"

#include "game/combat/Grenade.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void FireGrenadeAbility::Invoke() {
    switch (abilityMode()) {
        case AbilityMode::Main:
            StartSalvo();
            return;
        case AbilityMode::Alternate:
            // Splitting ends the grenades; the list notices on the next frame. Only grenades that
            // still fly for this ability are split, each once.
            for (size_t i = 0; i < projectiles().size(); ++i) {
                auto* grenade = dynamic_cast<Grenade*>(projectiles()[i].get());
                if (grenade && grenade->ability() == static_cast<IFireAbility*>(this) &&
                    grenade->ricochetCount() == 0 && grenade->gameObject().activeSelf())
                    grenade->Split();
            }
            return;
    }
    throw IndexOutOfRangeError("Unknown ability mode.");
}

void FireGrenadeAbility::OnProjectileUpdate(Projectile& projectile) {
    if (abilityMode() == AbilityMode::Alternate && projectile.ricochetCount() > 0)
        RestartCooldown(AbilityMode::Main);
}

void FireGrenadeAbility::OnProjectileRemoved(Projectile& projectile) {
    if (abilityMode() == AbilityMode::Alternate) RestartCooldown(AbilityMode::Main);
}

}  // namespace game
