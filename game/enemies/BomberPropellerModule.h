#pragma once

#include "engine/serialize/Fields.h"
#include "game/enemies/EnemyModule.h"

namespace game {

/// A bomber's propeller; losing one brings the bomber down. Members so far: the module's (the
/// spin comes with the bombers); the dive looks for the class.
class BomberPropellerModule : public EnemyModule {
public:
    static void Describe(engine::Fields<BomberPropellerModule>& f) { f.Base<EnemyModule>(); }
};

}  // namespace game
