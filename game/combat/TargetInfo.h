#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBase.h"

namespace game {

/// The target record of a weapon slot, shared with its guns and fire abilities. Members so far:
/// `SetInfo`, `sourceCollider`, `enemy` and `transform` (the module, renderer, health, body and
/// stepper come with the towers' targeting).
class TargetInfo {
public:
    /// The collider the target was taken from; none means no target.
    engine::Collider* sourceCollider() const { return _sourceCollider.get(); }
    EnemyBase* enemy() const { return _enemy.get(); }
    /// The enemy's transform, else the collider's own.
    engine::Transform* transform() const { return _transform.get(); }

    void SetInfo(engine::Collider* collider) {
        _sourceCollider = collider;
        _enemy = collider ? collider->gameObject().GetComponent<EnemyBase>() : nullptr;
        if (EnemyBase* e = _enemy.get())
            _transform = &e->transform();
        else
            _transform = collider ? &collider->transform() : nullptr;
    }

private:
    engine::Ref<engine::Collider> _sourceCollider;
    engine::Ref<EnemyBase> _enemy;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace game
