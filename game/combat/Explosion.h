#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"
#include "game/combat/StatusEffect.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class EnemyBase;
class Health;

/// A pooled explosion, ignited at a point: it plays its pooled effect, sound and camera shake,
/// damages every health in its sphere once with a linear falloff (objective damage rounded and
/// flat), may put a status effect on what it touches, pushes each rigid body once, reports a
/// hit of the player's shot and the kills of an exploding bomber, and goes back to its pool
/// before `Ignite` returns.
///
/// The query buffers are shared by every explosion. An ignition reached from inside another's
/// damage step (a health handler that ignites) waits until that step has ended, and the
/// buffers are emptied on every way out of it.
class Explosion : public engine::Behaviour {
public:
    static constexpr int maxTargetCount = 256;

    static void Describe(engine::Fields<Explosion>& f) {
        f.Base<engine::Behaviour>();
        f.Field("explosionGfx", &Explosion::explosionGfx);
        f.Field("explosionSfx", &Explosion::explosionSfx);
        f.Field("explosionCameraShakeSource", &Explosion::explosionCameraShakeSource);
        f.Field("damage", &Explosion::damage);
        f.Field("radius", &Explosion::radius).Min(0.0);
        f.Field("explosionForce", &Explosion::explosionForce);
        f.Field("damageObjectives", &Explosion::damageObjectives);
        f.Field("statusEffect", &Explosion::statusEffect);
    }

    engine::Ref<engine::GameObject> explosionGfx;                ///< particle template, required
    engine::Ref<engine::GameObject> explosionSfx;                ///< sound template, optional
    engine::Ref<engine::GameObject> explosionCameraShakeSource;  ///< shake template, optional
    float damage = 2.0f;  ///< at the centre; a caller may overwrite it for one ignition
    float radius = 0.0f;  ///< metres, of the damage and force sphere
    float explosionForce = 10.0f;
    bool damageObjectives = false;           ///< an enemy's explosion: damages objectives, flat
    engine::Ref<StatusEffect> statusEffect;  ///< optional

    /// Plays, damages, pushes, reports, and deactivates the explosion's object.
    void Ignite(const engine::Vector3& point, const engine::Quaternion& rotation,
                engine::Transform* hitTransform, engine::Collider* hitCollider,
                std::optional<GunType> gunType, EnemyBase* enemy, int16_t fireBufferIndex);

    int layerMask() const { return _layerMask; }
    /// Ignitions so far and the damage of the last one (for tests of the callers).
    int ignitions() const { return _ignitions; }
    float lastDamage() const { return _lastDamage; }
    /// Ignitions waiting for a running damage step to end (for tests).
    static size_t pendingIgnitionCount() { return _pending.size(); }

    void OnCreate() override;
    void OnDisable() override;

private:
    struct PendingIgnition {
        engine::Ref<Explosion> explosion;
        engine::Vector3 point;
        engine::Quaternion rotation;
        engine::Ref<engine::Transform> hitTransform;
        engine::Ref<engine::Collider> hitCollider;
        std::optional<GunType> gunType;
        engine::Ref<EnemyBase> enemy;
        int16_t fireBufferIndex = -1;
    };

    void IgniteNow(const engine::Vector3& point, const engine::Quaternion& rotation,
                   engine::Collider* hitCollider, std::optional<GunType> gunType, EnemyBase* enemy,
                   int16_t fireBufferIndex);
    /// The numbered steps in the source.
    void DoAreaDamage(const engine::Vector3& location, engine::Collider* directImpactCollider, float radius,
                      std::optional<GunType> gunType, EnemyBase* enemy, float damage,
                      int16_t fireBufferIndex);
    static void ClearSharedBuffers();
    /// A new collider list of room for every target, kept for the whole run.
    static std::vector<engine::Collider*>* NewColliderList();

    // Shared by every explosion, filled and emptied within one damage step.
    static std::vector<engine::Collider*> _targetsHit;
    static std::vector<std::vector<engine::Collider*>*> _colliderListPool;
    static std::vector<std::unique_ptr<std::vector<engine::Collider*>>> _colliderLists;  // owns every list
    static std::vector<engine::Rigidbody*> _targetsHitRigidbodyComponents;
    // Each health with its colliders, in the order first met (looked up by a scan: a table
    // kept this way allocates nothing once it has grown).
    static std::vector<std::pair<Health*, std::vector<engine::Collider*>*>> _targetsHitHash;
    static bool _damaging;
    static std::vector<PendingIgnition> _pending;

    float _defaultDamage = 2.0f;
    int _ignitions = 0;
    float _lastDamage = 0.0f;
    int _layerMask = 0;
};

}  // namespace game
