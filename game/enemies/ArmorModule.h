#pragma once

#include "game/enemies/EnemyModule.h"

namespace game {

/// An armour plate: a plain module. Its class alone matters: a tanker stops once only armour
/// is left.
class ArmorModule : public EnemyModule {
public:
    static void Describe(engine::Fields<ArmorModule>& f) { f.Base<EnemyModule>(); }
};

}  // namespace game
