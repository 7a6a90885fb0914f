#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A generic dialog panel. So far only the component exists (the application controller holds a
/// template of it that nothing reads).
class Dialog : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Dialog>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
