/*
 * Launches a rock and later breaks it apart. Creation prepares an explosion pool, looks up the
 * required components and, if they are there, applies the opening push and spin. After that, a
 * death noticed on a frame or a collision leads to the same Break, which takes effect once.
 * Breaking fires a pooled explosion, freezes the body and swaps the children: active ones are
 * hidden, inactive ones are released and blown outward.
 */
#include "game/missions/Asteroid.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void Asteroid::OnCreate() {
    // Break passes the same type and template object when it asks for an explosion, so the two
    // calls must stay in step.
    if (Explosion* explosion = _explosionTemplate.get())
        ObjectPoolManager::CreateObjectPool(typeid(*this), &explosion->gameObject(), ObjectType::PlainObject,
                                            1, true);
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _health = gameObject().GetComponent<Health>();
    // Active by their own flags up to the rock: while the rock itself is being activated, its
    // children do not yet count as active in the hierarchy. The inactive ones are the fragments.
    auto active = [this](const engine::Collider& c) {
        for (const engine::Transform* t = &c.transform(); t && t != &transform(); t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return c.enabled();
    };
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (active(*c)) {
            _mainCollider = c;
            break;
        }
    if (!_rigidbody || !_health || !_mainCollider) {
        engine::Log::Error(
            std::string("Asteroid '") + gameObject().name +
                "' needs a rigid body and a health on its object and an active collider; it is "
                "switched off.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    _rigidbody->AddForce(transform().forward() * _initialForce, engine::ForceMode::Impulse);
    engine::Vector3 axis = engine::Random::onUnitSphere();
    if (!_x) axis.x = 0.0f;
    if (!_y) axis.y = 0.0f;
    if (!_z) axis.z = 0.0f;
    // Normalizing again after axes are zeroed keeps the spin impulse at full strength: (0.6, 0,
    // 0.8) without z becomes (1, 0, 0). With all three axes off nothing is left to normalize, so
    // no torque is applied.
    if (engine::SqrMagnitude(axis) > 1e-12f)
        _rigidbody->AddTorque(engine::Normalize(axis) * _initialTorque, engine::ForceMode::Impulse);
}

void Asteroid::OnFrame() {
    if (Health* health = _health.get(); health && !health->isAlive()) Break();
}

void Asteroid::OnCollisionEnter(const engine::Collision&) {
    // The check keeps a rock that switched itself off in OnCreate from breaking on contact.
    if (enabled()) Break();
}

void Asteroid::Break() {
    if (_broken) return;
    // Set before the explosion and the child changes, so a call to Break that they might trigger
    // returns at once.
    _broken = true;
    SetEnabled(false);
    const engine::Vector3 at = transform().position();
    if (Explosion* original = _explosionTemplate.get()) {
        const engine::Quaternion spin = engine::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
        if (engine::GameObject* made =
                ObjectPoolManager::Get(typeid(*this), &original->gameObject(), at, spin))
            if (Explosion* explosion = made->GetComponent<Explosion>())
                explosion->Ignite(at, spin, nullptr, nullptr, std::nullopt, nullptr, -1);
    }
    engine::Rigidbody* body = _rigidbody.get();
    if (body) body->SetIsKinematic(true);
    // The burst from the body's centre, as far as the rock reaches.
    const engine::Vector3 centre = body ? body->worldCenterOfMass() : at;
    float radius = 1.0f;
    if (engine::Collider* main = _mainCollider.get()) {
        // Read before the loop below hides the active children, because the main collider may sit
        // on one of them.
        const engine::Bounds b = main->bounds();
        // Twice the largest extent: extents of (1, 2, 1.5) give a radius of 4. Without a main
        // collider the radius stays 1.
        radius = std::max({b.extents.x, b.extents.y, b.extents.z}) * 2.0f;
    }
    std::vector<engine::GameObject*> children;
    // Collected up front because detaching a fragment shortens the child list; looping over it
    // directly would skip siblings.
    for (int i = 0; i < transform().childCount(); ++i)
        children.push_back(&transform().GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        if (child->activeSelf()) {
            child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        child->transform().SetParent(nullptr, true);
        if (auto* fragment = child->GetComponent<engine::Rigidbody>()) {
            // Must come before the force, since a kinematic body does not respond to forces.
            fragment->SetIsKinematic(false);
            fragment->AddExplosionForce(_explosionForce, centre, radius, 0.0f, engine::ForceMode::Impulse);
        }
    }
}

}  // namespace game
