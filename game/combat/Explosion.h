#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyBase;

/// The pooled area-damage explosion. Members so far: `damage` (overwritable for one ignition:
/// it returns to its default when the explosion is disabled), `radius` and `Ignite`, which hands
/// the explosion back to its pool (the area damage, effects and statistics come with the
/// explosions).
class Explosion : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Explosion>& f) {
        f.Base<engine::Behaviour>();
        f.Field("damage", &Explosion::damage);
        f.Field("radius", &Explosion::radius).Min(0.0);
    }

    float damage = 2.0f;  ///< at the centre
    float radius = 5.0f;  ///< metres

    /// Ignites at `collisionPoint` and deactivates the explosion before returning.
    void Ignite(const engine::Vector3& collisionPoint, const engine::Quaternion& rotation,
                engine::Transform* hitTransform, engine::Collider* hitCollider,
                std::optional<GunType> gunType, EnemyBase* enemy, int16_t fireBufferIndex) {
        (void)collisionPoint, (void)rotation, (void)hitTransform, (void)hitCollider, (void)gunType,
            (void)enemy, (void)fireBufferIndex;
        ++_ignitions;
        _lastDamage = damage;
        gameObject().SetActive(false);
    }
    /// Ignitions so far and the damage of the last one (for tests of the callers).
    int ignitions() const { return _ignitions; }
    float lastDamage() const { return _lastDamage; }

    void OnCreate() override { _defaultDamage = damage; }
    void OnDisable() override { damage = _defaultDamage; }

private:
    float _defaultDamage = 0.0f;
    int _ignitions = 0;
    float _lastDamage = 0.0f;
};

}  // namespace game
