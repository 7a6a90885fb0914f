#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/ICameraOwner.h"

namespace game {

/// The camera mount of a tower: the gunner camera is parented to its object.
class CameraOwner : public engine::Behaviour, public ICameraOwner {
public:
    static void Describe(engine::Fields<CameraOwner>& f) { f.Base<engine::Behaviour>(); }
    engine::Transform& ownerTransform() override { return transform(); }
};

}  // namespace game
