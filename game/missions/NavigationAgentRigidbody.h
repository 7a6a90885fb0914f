#pragma once

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A developer's probe: moves a kinematic body with its navigation agent each physics step and
/// logs where it put it. It also paces the application to 50 frames a second, so it belongs in
/// test scenes only. Without an agent or a body it is reported and switched off.
class NavigationAgentRigidbody : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NavigationAgentRigidbody>& f) { f.Base<engine::Behaviour>(); }

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
