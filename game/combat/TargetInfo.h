#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyModule.h"
#include "game/enemies/NavigationAgentStepper.h"

namespace game {

/// The target record of a weapon slot, shared with its guns (their aim point) and fire
/// abilities (the mortar shell's target). Every reference is a `Ref`, so a target destroyed
/// while recorded reads as gone rather than dangling.
class TargetInfo {
public:
    /// The collider the target was taken from; none means no target.
    engine::Collider* sourceCollider() const { return _sourceCollider.get(); }
    EnemyBase* enemy() const { return _enemy.get(); }
    EnemyModule* enemyModule() const { return _enemyModule.get(); }
    /// The enemy's transform, else the module's, else the collider's own.
    engine::Transform* transform() const { return _transform.get(); }
    engine::Renderer* renderer() const { return _renderer.get(); }
    Health* health() const { return _health.get(); }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    NavigationAgentStepper* navigationAgentStepper() const { return _navigationAgentStepper.get(); }

    /// The centre of the renderer's bounds, or the transform's position without a renderer
    /// (the origin without either).
    engine::Vector3 center() const { return GetCenter(_renderer.get(), _transform.get()); }
    /// A health exists and is alive.
    bool isAlive() const { return _health && _health->isAlive(); }
    /// The stepper's velocity while it is enabled and moving, else the body's, else zero.
    engine::Vector3 velocity() const;

    /// Fills every field from the collider's object; none clears the record. An object that is
    /// neither an enemy nor an enemy's module is an error unless `anyObject` is set (a cut
    /// scene's target): the record then takes the collider's own transform.
    void SetInfo(engine::Collider* collider, bool anyObject = false);
    /// A live enemy on the collider's object (module none), else a live module there. The out
    /// enemy keeps a dead enemy's reference.
    static bool Validate(engine::Collider& collider, EnemyBase*& enemy, EnemyModule*& enemyModule);
    static engine::Vector3 GetCenter(engine::Renderer* renderer, engine::Transform* transform);
    /// `GetCenter` of the transform's own renderer (none allowed) and the transform.
    static engine::Vector3 GetCenter(engine::Transform& transform);
    /// `GetCenter(transform)` read once per physics step (and frame): later calls for the same
    /// transform in that step answer from the first. Every tower touching a car asks for its
    /// centre on every step, and the car does not move between the contacts of one step.
    static engine::Vector3 GetCenterThisStep(engine::Transform& transform);

private:
    engine::Ref<engine::Collider> _sourceCollider;
    engine::Ref<EnemyBase> _enemy;
    engine::Ref<EnemyModule> _enemyModule;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<Health> _health;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<NavigationAgentStepper> _navigationAgentStepper;
};

}  // namespace game
