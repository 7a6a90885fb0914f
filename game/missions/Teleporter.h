#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A trigger that moves every body entering it to `teleportTo`, a little ahead along its forward
/// axis, turning the body's horizontal speed to that axis and keeping its vertical speed.
/// Without a destination it is reported and switched off.
class Teleporter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Teleporter>& f) {
        f.Base<engine::Behaviour>();
        f.Field("teleportTo", &Teleporter::teleportTo);
        f.Field("teleportationForwardOffset", &Teleporter::teleportationForwardOffset);
    }

    engine::Ref<engine::Transform> teleportTo;
    float teleportationForwardOffset = 1.0f;  ///< metres ahead of the destination

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
