#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/ICameraOwner.h"

namespace game {

/// The steerable camera missile. Members so far: its role as the missile camera's owner (the
/// flight and steering come with the special projectiles).
class TVMissile : public engine::Behaviour, public ICameraOwner {
public:
    static void Describe(engine::Fields<TVMissile>& f) { f.Base<engine::Behaviour>(); }
    engine::Transform& ownerTransform() override { return transform(); }
};

}  // namespace game
