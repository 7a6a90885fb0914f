#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/ICameraOwner.h"

namespace game {

/// Marks a tower's camera mount: the gunner camera attaches to its transform.
class CameraOwner : public engine::Behaviour, public ICameraOwner {
public:
    static void Describe(engine::Fields<CameraOwner>& f) { f.Base<engine::Behaviour>(); }
    engine::Transform& ownerTransform() override { return transform(); }
};

}  // namespace game
