#pragma once

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The configuration asset shared by a mission's enemies. Members so far: `frozenDeceleration`
/// (the burned and frozen tints come with the enemies and their fade-outs).
class EnemyUnitsSharedConfiguration : public engine::Asset {
public:
    static void Describe(engine::Fields<EnemyUnitsSharedConfiguration>& f) {
        f.Field("_frozenDeceleration", &EnemyUnitsSharedConfiguration::_frozenDeceleration);
    }

    /// Braking of slowed enemies: the share of their unslowed speed lost per second.
    float frozenDeceleration() const { return _frozenDeceleration; }

    float _frozenDeceleration = 0.3f;
};

}  // namespace game
