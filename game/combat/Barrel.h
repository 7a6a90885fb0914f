#pragma once

#include "engine/core/Object.h"
#include "engine/serialize/Fields.h"
#include "game/combat/ReloadAnimation.h"

namespace game {

/// The parts of one muzzle of a gun. Members so far: `reloadAnimation` (the recoils and the
/// shell ejector come with the guns' barrel feedback).
struct Barrel {
    static void Describe(engine::Fields<Barrel>& f) { f.Field("reloadAnimation", &Barrel::reloadAnimation); }
    engine::Ref<ReloadAnimation> reloadAnimation;  ///< optional
};

}  // namespace game
