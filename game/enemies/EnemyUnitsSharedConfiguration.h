#pragma once

#include "engine/math/Color.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The configuration asset shared by a mission's enemies, held by the mission controller.
class EnemyUnitsSharedConfiguration : public engine::Asset {
public:
    static void Describe(engine::Fields<EnemyUnitsSharedConfiguration>& f) {
        f.Field("_frozenDeceleration", &EnemyUnitsSharedConfiguration::_frozenDeceleration);
        f.Field("_burnedTint", &EnemyUnitsSharedConfiguration::_burnedTint);
        f.Field("_frozenTint", &EnemyUnitsSharedConfiguration::_frozenTint);
    }

    /// Braking of slowed enemies: the share of their unslowed speed lost per second.
    float frozenDeceleration() const { return _frozenDeceleration; }
    /// The colour a dissolving enemy is burned towards.
    const engine::Color& burnedTint() const { return _burnedTint; }
    /// The colour a slowed enemy is tinted towards.
    const engine::Color& frozenTint() const { return _frozenTint; }

    float _frozenDeceleration = 0.3f;
    engine::Color _burnedTint{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _frozenTint{0.5f, 0.746f, 0.996f, 1.0f};
};

}  // namespace game
