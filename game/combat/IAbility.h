#pragma once

#include "game/combat/ControllerType.h"
#include "game/combat/Cooldown.h"

namespace game {

class AbilityConfigBase;

/// What controllers (the player's ability buttons, a weapon slot under AI) and the heads-up
/// display see of an ability: it is switched on and off and then acts on its own each frame,
/// gated by cooldowns in game time.
class IAbility {
public:
    virtual ~IAbility() = default;

    virtual const AbilityConfigBase* config() const = 0;
    virtual bool HasAlternateAbility() const = 0;
    /// The cooldown that gates the ability now.
    virtual Cooldown& currentCooldown() = 0;
    /// `currentCooldown` is not running.
    virtual bool isReady() = 0;
    virtual bool alternateModeActive() const = 0;
    /// Does nothing while active: the first activation's controller type stays.
    virtual void Activate(ControllerType controllerType) = 0;
    virtual void Deactivate() = 0;
    /// Zeroes the group's, the own and the alternate cooldown; the mode stays.
    virtual void ZeroOutCooldowns() = 0;
};

/// Every gun's fire ability.
class IFireAbility : public virtual IAbility {};

/// Marker of the component that gives the abilities below it one global cooldown.
class IAbilityGroup {
public:
    virtual ~IAbilityGroup() = default;
};

}  // namespace game
