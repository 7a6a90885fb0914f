#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/IModule.h"

namespace game {

/// A bomber's propeller; losing one brings the bomber down. Members so far: none (the spin
/// and its health come with the enemy modules); the dive looks for the class.
class BomberPropellerModule : public engine::Behaviour, public IModule {
public:
    static void Describe(engine::Fields<BomberPropellerModule>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
