#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/IModule.h"

namespace game {

/// A detachable part of an enemy with its own health, which weapon slots may target instead of
/// its owner. Members so far: `owner` (the enemy above it, found on first read) and `isAlive`
/// (its health, found on its object); the module's own behaviour comes with the enemy modules.
class EnemyModule : public engine::Behaviour, public IModule {
public:
    static void Describe(engine::Fields<EnemyModule>& f) { f.Base<engine::Behaviour>(); }

    /// The enemy this module belongs to: the first `EnemyBase` on its object or a parent.
    EnemyBase* owner() {
        if (!_owner) _owner = gameObject().GetComponentInParent<EnemyBase>(true);
        return _owner.get();
    }
    /// The module's health is alive (a module without one counts as alive while enabled).
    bool isAlive() {
        if (!_healthLooked) {
            _health = gameObject().GetComponent<Health>();
            _healthLooked = true;
        }
        if (!isActiveAndEnabled()) return false;
        return _health ? _health->isAlive() : true;
    }

private:
    engine::Ref<EnemyBase> _owner;
    engine::Ref<Health> _health;
    bool _healthLooked = false;
};

}  // namespace game
