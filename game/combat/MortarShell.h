#pragma once

#include <optional>

#include "game/combat/Projectile.h"

namespace game {

/// A shell that bends toward its target while it falls. Members so far: `target`, `offset`
/// and `accuracyCircleRadius`, which the fire ability sets (the bending comes with the special
/// projectiles); both are cleared when the shell is disabled.
class MortarShell : public Projectile {
public:
    static void Describe(engine::Fields<MortarShell>& f) {
        f.Base<Projectile>();
        f.Field("_accuracyCircleRadius", &MortarShell::_accuracyCircleRadius).Min(0.0);
    }
    float _accuracyCircleRadius = 10.0f;
    engine::Ref<engine::Transform> target;
    std::optional<engine::Vector2> offset;

    float accuracyCircleRadius() const { return _accuracyCircleRadius; }
    void OnDisable() override {
        Projectile::OnDisable();
        target = nullptr;
        offset.reset();
    }
};

}  // namespace game
