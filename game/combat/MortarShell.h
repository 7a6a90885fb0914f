#pragma once

#include <optional>

#include "game/combat/Projectile.h"

namespace game {

/// A shell that bends toward its target while it falls: once it is coming down above the
/// target's height, its velocity turns toward the target (plus the offset the fire ability drew
/// within `accuracyCircleRadius`) by at most `_angularSpeed` degrees per second, keeping its
/// speed. The fire ability sets `target` and `offset`; both are cleared when it is disabled.
class MortarShell : public Projectile {
public:
    static void Describe(engine::Fields<MortarShell>& f) {
        f.Base<Projectile>();
        f.Field("_accuracyCircleRadius", &MortarShell::_accuracyCircleRadius).Min(0.0);
        f.Field("_angularSpeed", &MortarShell::_angularSpeed).Min(0.0);
    }
    float _accuracyCircleRadius = 10.0f;
    float _angularSpeed = 10.0f;  ///< degrees per second
    engine::Ref<engine::Transform> target;
    std::optional<engine::Vector2> offset;

    float accuracyCircleRadius() const { return _accuracyCircleRadius; }
    /// A shell fired without target or offset is logged and flies as a plain shell.
    void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) override;
    void OnPhysicsStep() override;
    void OnDisable() override {
        Projectile::OnDisable();
        target = nullptr;
        offset.reset();
    }
};

}  // namespace game
