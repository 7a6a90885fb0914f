#pragma once

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/AddForceAtPosition.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DestructionDirector.h"
#include "game/enemies/GroundBossParts.h"

namespace game {

/// The wheeler: a ground boss slowed by the permanent slows its dying modules hand it; once
/// they add up to its whole speed and it has come to rest it dies, and its wreck is tipped
/// over. It crushes ordinary enemies in its side zones and spins its rotors with its speed.
class WheelerBoss : public Boss {
public:
    /// The permanent slow that counts as the whole speed: halfway between 0.9999 and 1, so a
    /// sum of 0.5 and 0.4999 stays below it whatever the float rounding of the sum.
    static constexpr float WholeSpeedSlow = 0.99995f;

    static void Describe(engine::Fields<WheelerBoss>& f) {
        f.Base<Boss>();
        f.Field("_bladesCollider", &WheelerBoss::_bladesCollider);
        f.Field("_collidersToMakeConvexOnKilled", &WheelerBoss::_collidersToMakeConvexOnKilled);
        f.Field("_movementParticleSystems", &WheelerBoss::_movementParticleSystems);
        f.Field("_rotorsRootTransform", &WheelerBoss::_rotorsRootTransform);
        f.Field("_rotors", &WheelerBoss::_rotors);
        f.Field("_deadlyZoneRegularEnemyLeft", &WheelerBoss::_deadlyZoneRegularEnemyLeft);
        f.Field("_deadlyZoneRegularEnemyRight", &WheelerBoss::_deadlyZoneRegularEnemyRight);
    }

    // Editor-set.
    engine::Ref<engine::Collider> _bladesCollider;
    std::vector<engine::Ref<engine::MeshCollider>> _collidersToMakeConvexOnKilled;
    std::vector<engine::Ref<engine::ParticleSystem>> _movementParticleSystems;
    engine::Ref<engine::Transform> _rotorsRootTransform;
    std::vector<engine::Ref<StandardShaderPropertyAccessor>> _rotors;
    engine::Ref<engine::BoxCollider> _deadlyZoneRegularEnemyLeft;
    engine::Ref<engine::BoxCollider> _deadlyZoneRegularEnemyRight;

    DestructionDirector* destructionDirector() const { return _destructionDirector.get(); }
    AddForceAtPosition* addForceAtPosition() const { return _addForceAtPosition.get(); }
    /// The permanent slows the modules hand over when they die, added up.
    float PermanentSlowOnModulesKilled() const;

    bool isDangerous() const override;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

protected:
    void OnKilled() override;
    void Explode() override;
    void Hide() override {}

private:
    engine::Ref<DestructionDirector> _destructionDirector;
    engine::Ref<AddForceAtPosition> _addForceAtPosition;
    int _deadlyZoneLayerMask = 0;
    GroundBossParts::DeadlyZoneResults _deadlyZoneResults{};
    float _forwardSpeedShare = 0.0f;
};

}  // namespace game
