#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Health.h"

namespace game {

/// A protected structure of the mission scene, damaged by enemies that reach its trigger.
/// Members so far: `health` (the destruction phases, explosion and fade-out come with the
/// protected structures).
class Objective : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Objective>& f) { f.Base<engine::Behaviour>(); }

    /// The structure's own health; null when its object carries none.
    Health* health() const { return _health.get(); }

    void OnCreate() override { _health = gameObject().GetComponent<Health>(); }

private:
    engine::Ref<Health> _health;
};

}  // namespace game
