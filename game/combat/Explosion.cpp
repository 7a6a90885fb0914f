/*
 * Plays an explosion's pooled effects, then gathers the colliders in its sphere, groups them by
 * health, applies damage, pushes bodies and reports statistics. The work buffers are static, so
 * one damage step at a time may use them, and the flag _damaging guards that. Ignite queues a
 * request that arrives while the flag is set; otherwise it runs IgniteNow and then drains the
 * queue in order. Leaving DoAreaDamage by any path empties the buffers and lowers the flag.
 */
#include "game/combat/Explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraShakeSource.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/enemies/EnemyBase.h"
#include "game/missions/MissionController.h"
#include "game/shell/AudioSourceHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

// Kept at full size rather than merely reserved, because the overlap query writes into existing
// slots and returns how many it filled.
std::vector<engine::Collider*> Explosion::_targetsHit(maxTargetCount, nullptr);
std::vector<std::vector<engine::Collider*>*> Explosion::_colliderListPool;
std::vector<std::unique_ptr<std::vector<engine::Collider*>>> Explosion::_colliderLists;
std::vector<engine::Rigidbody*> Explosion::_targetsHitRigidbodyComponents;
std::vector<std::pair<Health*, std::vector<engine::Collider*>*>> Explosion::_targetsHitHash;
bool Explosion::_damaging = false;
std::vector<Explosion::PendingIgnition> Explosion::_pending;

namespace {
// Radius, damage and force at or below this count as zero.
constexpr float kThreshold = 0.0001f;

}  // namespace

// The list lives on the heap behind a unique_ptr, so the returned raw pointer stays valid when
// _colliderLists grows and moves its elements.
std::vector<engine::Collider*>* Explosion::NewColliderList() {
    auto& list = _colliderLists.emplace_back(std::make_unique<std::vector<engine::Collider*>>());
    list->reserve(maxTargetCount);
    return list.get();
}

void Explosion::OnCreate() {
    // 1. Pools of the effects.
    const std::type_index context = typeid(*this);
    if (!explosionGfx) {
        engine::Log::Error("Explosion 'explosionGfx' is not set.", &gameObject());
        SetEnabled(false);
    } else {
        ObjectPoolManager::CreateObjectPool(context, explosionGfx.get(), ObjectType::ParticleSystem, 2, true);
    }
    if (explosionSfx)
        ObjectPoolManager::CreateObjectPool(context, explosionSfx.get(), ObjectType::AudioSource, 2, true);
    if (explosionCameraShakeSource)
        ObjectPoolManager::CreateObjectPool(context, explosionCameraShakeSource.get(),
                                            ObjectType::CameraShakeSource, 2, true);
    // 2. What the damage reaches.
    _layerMask = damageObjectives ? engine::LayerMask::GetMask({"Objective", "Obstacle", "Debris"})
                                  : engine::LayerMask::GetMask({"Enemy", "Obstacle", "Debris"});
    // 3. An overwritten damage lasts one ignition.
    _defaultDamage = damage;
    // Both are empty only before the first setup. If every list is lent out during a damage step,
    // the map is not empty, so an explosion created at that moment does not set the pool up again.
    if (_colliderListPool.empty() && _targetsHitHash.empty()) {
        _targetsHitRigidbodyComponents.reserve(maxTargetCount);
        _targetsHitHash.reserve(maxTargetCount);
        _colliderListPool.reserve(16);
        for (int i = 0; i < 10; ++i) _colliderListPool.push_back(NewColliderList());
        _pending.reserve(8);
    }
}

void Explosion::OnDisable() {
    damage = _defaultDamage;
}

void Explosion::Ignite(const engine::Vector3& point, const engine::Quaternion& rotation,
                       engine::Transform* hitTransform, engine::Collider* hitCollider,
                       std::optional<GunType> gunType, EnemyBase* enemy, int16_t fireBufferIndex) {
    if (_damaging) {
        // Another explosion's damage step holds the shared buffers: this one follows it.
        _pending.push_back(
            {this, point, rotation, hitTransform, hitCollider, gunType, enemy, fireBufferIndex});
        // Nothing has played or been damaged yet. The damage is not part of the record either: it
        // is read from the explosion when its turn comes.
        return;
    }
    struct DropPending {
        ~DropPending() { _pending.clear(); }
    } dropPending;  // an ignition that failed takes the ones it queued with it
    IgniteNow(point, rotation, hitCollider, gunType, enemy, fireBufferIndex);
    // Ignitions queued by the damage steps, in order; each may queue more.
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because running the entry can append to _pending and move its storage. The loop
        // goes by index and rereads the size for the same reason.
        PendingIgnition next = _pending[i];
        if (Explosion* e = next.explosion.get())
            e->IgniteNow(next.point, next.rotation, next.hitCollider.get(), next.gunType, next.enemy.get(),
                         next.fireBufferIndex);
    }
}

// Step 5 is skipped when there is nothing to apply: radius 0, damage 2 and force 0 only plays the
// effects, while a force of 10 enters it whatever the radius and damage.
void Explosion::IgniteNow(const engine::Vector3& point, const engine::Quaternion& rotation,
                          engine::Collider* hitCollider, std::optional<GunType> gunType, EnemyBase* enemy,
                          int16_t fireBufferIndex) {
    // The runtime type, as in OnCreate, so the lookups below use the same key the pools were
    // created under.
    const std::type_index context = typeid(*this);
    ++_ignitions;
    _lastDamage = damage;
    // 1. Here.
    transform().SetPositionAndRotation(point, rotation);
    // 2. The effect.
    if (explosionGfx)
        if (engine::GameObject* gfx = ObjectPoolManager::Get(context, explosionGfx.get(), point, rotation))
            if (auto* ps = gfx->GetComponent<engine::ParticleSystem>()) ps->Play();
    // 3. The sound, pitched a little apart each time.
    if (explosionSfx)
        if (engine::GameObject* sfx =
                ObjectPoolManager::Get(context, explosionSfx.get(), point, engine::Quaternion(1, 0, 0, 0)))
            if (auto* source = sfx->GetComponent<engine::AudioSource>()) {
                AudioSourceHelper::SetPitch(*source, engine::Random::Range(0.85f, 1.15f));
                source->Play();
            }
    // 4. The shake.
    if (explosionCameraShakeSource)
        if (engine::GameObject* shake = ObjectPoolManager::Get(context, explosionCameraShakeSource.get(),
                                                               point, engine::Quaternion(1, 0, 0, 0)))
            if (auto* source = shake->GetComponent<CameraShakeSource>()) source->Shake();
    // 5. Damage and force.
    if ((radius > kThreshold && damage > kThreshold) || explosionForce > kThreshold)
        DoAreaDamage(point, hitCollider, radius, gunType, enemy, damage, fireBufferIndex);
    // 6. Back to the pool; the effects play on.
    gameObject().SetActive(false);
}

// The lists must go back to the pool before the map is cleared, since the map is the only record
// of which ones are lent out. Clearing a list keeps its capacity for the next step.
void Explosion::ClearSharedBuffers() {
    for (auto& [health, list] : _targetsHitHash) {
        list->clear();
        _colliderListPool.push_back(list);
    }
    _targetsHitHash.clear();
    _targetsHitRigidbodyComponents.clear();
    std::fill(_targetsHit.begin(), _targetsHit.end(), nullptr);
    // From here on an ignition runs at once instead of being queued.
    _damaging = false;
}

// The parameters radius and damage hide the fields of the same name. They are copies, so a handler
// that changes the fields does not alter a step already under way.
void Explosion::DoAreaDamage(const engine::Vector3& location, engine::Collider* directImpactCollider,
                             float radius, std::optional<GunType> gunType, EnemyBase* enemy, float damage,
                             int16_t fireBufferIndex) {
    // Whatever leaves this step (an exception from a health handler included), the buffers are
    // left empty: the next explosion must never meet this one's colliders.
    struct Release {
        ~Release() { ClearSharedBuffers(); }
    } release;
    _damaging = true;
    // 1. What the sphere touches.
    const int found = engine::Physics::OverlapSphereNonAlloc(location, radius, _targetsHit, _layerMask,
                                                             engine::QueryTriggerInteraction::Ignore);
    // An empty sphere ends the step here, without any report to the statistics.
    if (found == 0) return;
    // 2. Group the colliders by health; status effects per collider.
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = _targetsHit[static_cast<size_t>(i)];
        engine::GameObject& object = collider->gameObject();
        if (Health* health = object.GetComponentInParent<Health>()) {
            auto it = std::find_if(_targetsHitHash.begin(), _targetsHitHash.end(),
                                   [health](const auto& entry) { return entry.first == health; });
            // Colliders belonging to healths A, B, A give two entries, A with two colliders and B
            // with one, and so two damage calls later.
            if (it == _targetsHitHash.end()) {
                std::vector<engine::Collider*>* list = nullptr;
                if (_colliderListPool.empty()) {
                    list = NewColliderList();
                } else {
                    list = _colliderListPool.back();
                    _colliderListPool.pop_back();
                }
                _targetsHitHash.emplace_back(health, list);
                // Taken afresh, because emplace_back may have moved the entries and end() no
                // longer refers to the new one.
                it = _targetsHitHash.end() - 1;
            }
            it->second->push_back(collider);
        }
        // The target is found like its health: on the collider's object or an ancestor.
        if (StatusEffect* effect = statusEffect.get())
            if (auto* target = object.GetComponentInParent<IStatusEffectTarget>())
                if (IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
                    registry->Add(*effect, this, false, StatusEffectInstanceAddMode::SingleReplace);
    }
    // 3. Damage once per health, in the order first found.
    bool hit = false;
    int bomberKills = 0;
    for (size_t h = 0; h < _targetsHitHash.size(); ++h) {
        auto [health, colliders] = _targetsHitHash[h];
        float value = 0.0f;
        if (damageObjectives) {
            // Distance plays no part here: damage 2.6 becomes 3 for each health in the sphere.
            value = static_cast<float>(engine::Mathf::RoundToInt(damage));
        } else if (radius > kThreshold) {
            // The nearest collider decides for the whole health, so the search starts at infinity
            // and keeps the minimum.
            float d = std::numeric_limits<float>::infinity();
            for (engine::Collider* c : *colliders) {
                // Distance is measured to the collider's bounds, not its exact shape. The collider
                // struck directly, or one whose bounds enclose the centre, counts as distance 0
                // and takes full damage.
                const engine::Bounds b = c->bounds();
                const float dc = (c == directImpactCollider || b.Contains(location))
                                     ? 0.0f
                                     : glm::length(b.ClosestPoint(location) - location);
                d = std::min(d, dc);
            }
            // With damage 10 and radius 4, a nearest distance of 1 gives (1 - 0.25) * 10 = 7.5.
            // The clamp keeps a distance beyond the radius at 0 instead of going negative.
            value = (1.0f - engine::Mathf::Clamp01(d / radius)) * damage;
        }
        // A radius this small runs only for its force: no distance can be measured against it.
        if (value > 0.0f) hit = true;
        // Sampled before the damage so that only a health that dies in this very call counts as a
        // kill; one already dead does not.
        const bool wasAlive = health->isAlive();
        // Called even when the value is 0, as with an explosion that only pushes.
        health->Decrease({gunType, enemy, value});
        if (wasAlive && !health->isAlive() && enemy && enemy->enemyType() == EnemyType::MediumBomber)
            ++bomberKills;
    }
    // 4. (The map is cleared on the way out.)
    // 5. Push each body once.
    for (int i = 0; i < found; ++i) {
        // Walks the raw query results again rather than the map, so bodies without a Health are
        // pushed too.
        engine::Collider* collider = _targetsHit[static_cast<size_t>(i)];
        engine::Rigidbody* body = collider->gameObject().GetComponentInParent<engine::Rigidbody>();
        if (!body) continue;
        // Several colliders can share one body, and without this check it would receive the
        // impulse once for each of them.
        if (std::find(_targetsHitRigidbodyComponents.begin(), _targetsHitRigidbodyComponents.end(), body) !=
            _targetsHitRigidbodyComponents.end())
            continue;
        body->AddExplosionForce(explosionForce, location, radius, 0.0f, engine::ForceMode::Impulse);
        _targetsHitRigidbodyComponents.push_back(body);
    }
    // 6-7. The statistics, when there is a mission to keep them.
    MissionController* mission = MissionController::instance.get();
    Statistics* statistics = mission ? mission->statistics() : nullptr;
    if (!statistics) return;
    // A negative index means there is no shot to credit. An explosion that touched targets but
    // dealt no damage is not a hit either.
    if (fireBufferIndex >= 0 && hit && !damageObjectives) statistics->accuracy.OnHit(fireBufferIndex);
    // Reported as one total per explosion, after all healths have been processed.
    if (bomberKills > 0) statistics->enemiesKilledByKillingBomber.OnEnemiesKilledByKillingBomber(bomberKills);
}

}  // namespace game
