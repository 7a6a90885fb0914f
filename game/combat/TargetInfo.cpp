#include "game/combat/TargetInfo.h"

namespace game {

engine::Vector3 TargetInfo::velocity() const {
    if (NavigationAgentStepper* stepper = _navigationAgentStepper.get())
        if (stepper->enabled() && stepper->velocity() != engine::Vector3(0.0f)) return stepper->velocity();
    if (engine::Rigidbody* body = _rigidbody.get()) return body->velocity();
    return engine::Vector3(0.0f);
}

void TargetInfo::SetInfo(engine::Collider* collider, bool anyObject) {
    _sourceCollider = collider;
    if (!collider) {
        _enemy = nullptr;
        _enemyModule = nullptr;
        _transform = nullptr;
        _renderer = nullptr;
        _health = nullptr;
        _rigidbody = nullptr;
        _navigationAgentStepper = nullptr;
        return;
    }
    engine::GameObject& object = collider->gameObject();
    _enemy = object.GetComponent<EnemyBase>();
    _enemyModule = object.GetComponent<EnemyModule>();
    if (EnemyBase* e = _enemy.get()) {
        _transform = &e->transform();
    } else if (EnemyModule* m = _enemyModule.get()) {
        _transform = &m->transform();
    } else {
        _transform = &collider->transform();
        if (!anyObject)
            engine::Log::Error("The 'Transform' component could not be determined. Was the 'sourceCollider' argument "
                               "validated using the 'Validate' method prior to calling the 'SetInfo' method?",
                               &object);
    }
    _renderer = object.GetComponent<engine::Renderer>();
    _health = object.GetComponent<Health>();
    _rigidbody = object.GetComponent<engine::Rigidbody>();
    _navigationAgentStepper = object.GetComponent<NavigationAgentStepper>();
}

bool TargetInfo::Validate(engine::Collider& collider, EnemyBase*& enemy, EnemyModule*& enemyModule) {
    enemyModule = nullptr;
    enemy = collider.gameObject().GetComponent<EnemyBase>();
    if (enemy && enemy->isAlive()) return true;
    enemyModule = collider.gameObject().GetComponent<EnemyModule>();
    return enemyModule && enemyModule->isAlive();
}

engine::Vector3 TargetInfo::GetCenter(engine::Renderer* renderer, engine::Transform* transform) {
    if (renderer) return renderer->bounds().center;
    return transform ? transform->position() : engine::Vector3(0.0f);
}

engine::Vector3 TargetInfo::GetCenter(engine::Transform& transform) {
    return GetCenter(transform.gameObject().GetComponent<engine::Renderer>(), &transform);
}

}  // namespace game
