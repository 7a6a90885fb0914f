/*
 * Carries a fired projectile from its shot to its end. OnCreate sets up the effect pools and notes
 * the body's gravity and rotation settings, OnShot records who fired and the shot id, and
 * HandleCollisions sends each reported hit to either OnRicochet or OnHit. A ricochet changes the
 * body and raises _ricochetCount, which in turn stops StepRotation from steering the nose. The
 * Explode overloads funnel into the last one, which ignites the explosion and then deactivates the
 * object. OnDisable puts the body and the counters back so that a pooled instance starts its next
 * flight fresh.
 */
#include "game/combat/Projectile.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Explosion.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/combat/IAbility.h"
#include "game/combat/IGun.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

namespace {
engine::Quaternion RandomYaw() {
    return MathHelper::RandomRotationAlongAxis(Axis3::Y);
}
}  // namespace

// The pools are keyed by the dynamic type of this object, so a derived projectile gets pools of
// its own. PlayEffect and Explode ask with the same typeid(*this), and the keys must go on
// matching.
void Projectile::OnCreate() {
    const std::type_index context = typeid(*this);
    auto pool = [&](const engine::Ref<engine::GameObject>& t, ObjectType type) {
        if (t) ObjectPoolManager::CreateObjectPool(context, t.get(), type, 2, true);
    };
    pool(impactGfxTemplate, ObjectType::ParticleSystem);
    pool(impactSfxTemplate, ObjectType::AudioSource);
    pool(explosionTemplate, ObjectType::PlainObject);
    pool(ricochetGfxTemplate, ObjectType::ParticleSystem);
    pool(ricochetSfxTemplate, ObjectType::AudioSource);
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _fastNarrowVirtualCollider = gameObject().GetComponent<FastNarrowVirtualCollider>();
    if (!_rigidbody) {
        engine::Log::Error("Projectile needs a Rigidbody on its object.", &gameObject());
        SetEnabled(false);
        return;
    }
    // Read once, before a ricochet can switch gravity on; OnDisable writes these two values back.
    _useGravityInitial = _rigidbody->useGravity();
    _freezeRotationInitial = _rigidbody->freezeRotation();
}

void Projectile::OnDisable() {
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetUseGravity(_useGravityInitial);
        body->SetFreezeRotation(_freezeRotationInitial);
    }
    _ricochetCount = 0;
    // Anything that needs the firing ability, gunType() included, has to run before the object is
    // deactivated.
    _ability = nullptr;
}

void Projectile::OnPhysicsStep() {
    StepRotation();
}

void Projectile::StepRotation() {
    engine::Rigidbody* body = _rigidbody.get();
    // After the first ricochet the body tumbles from the torque given in OnRicochet, and turning
    // it towards its velocity would cancel that.
    if (!body || _ricochetCount != 0) return;
    const engine::Vector3 v = body->velocity();
    // The squared length is compared, so the nose follows the path only from speed 1 upwards. A
    // resting body has no direction to look along.
    if (glm::dot(v, v) >= 1.0f) body->MoveRotation(engine::LookRotation(v));
}

std::optional<GunType> Projectile::gunType() const {
    // The ability is held through its interface, which gives no game object, so it is cast across
    // to the component behind it. With no ability the cast yields null and the result is empty.
    auto* component = dynamic_cast<engine::Component*>(_ability.get());
    if (!component) return std::nullopt;
    if (const IGun* gun = component->gameObject().GetComponent<IGun>()) return gun->gunType();
    return std::nullopt;
}

void Projectile::OnShot(IFireAbility* ability, float /*force*/, float /*velocity*/, int16_t fireBufferIndex) {
    _ability = ability;
    _fireBufferIndex = fireBufferIndex;
    _isReferencedFromAbility = true;
}

void Projectile::OnReferenceFromAbilityReleasing(IFireAbility* /*ability*/) {
    _isReferencedFromAbility = false;
}

void Projectile::HandleCollisions(CollisionEx* collisions, int count) {
    if (count <= 0) return;
    // Just the first entry decides the outcome; the others in the array are not looked at.
    const CollisionEx& entry = collisions[0];
    engine::Rigidbody* body = _rigidbody.get();
    // 1. 0 is head-on, 90 grazing; -1 without a surface.
    const float angle = entry.normal && body ? engine::Angle(body->velocity(), -*entry.normal) : -1.0f;
    // 2. A ricochet needs a surface to leave, whatever the limits say.
    engine::GameObject* hitObject = entry.collider ? &entry.collider->gameObject() : nullptr;
    bool ricochet = false;
    if (entry.normal && CanRicochet(hitObject)) {
        // A chance of 1 skips both the count and the angle test. Otherwise both must pass before
        // the dice are rolled: with the defaults, a first hit at 80 degrees ricochets about half
        // the time, one at 60 goes to OnHit, and so does any second hit, because 1 < 1 fails.
        if (MathHelper::Approximately(ricochetChance, 1.0f))
            ricochet = true;
        else if (_ricochetCount < maxRicochetCount && angle >= minRicochetAngle)
            ricochet = engine::Random::value() < ricochetChance;
    }
    if (ricochet)
        OnRicochet(entry, *entry.normal);
    else
        OnHit(entry);
}

// A hit without an object may ricochet, while the Water layer refuses even at a chance of 1, so
// the projectile goes to OnHit there.
bool Projectile::CanRicochet(engine::GameObject* hitObject) {
    if (!hitObject) return true;
    return hitObject->layer != engine::LayerMask::NameToLayer("Water");
}

void Projectile::PlayEffect(engine::GameObject* templateObject, const engine::Vector3& point,
                            const engine::Vector3& forward, bool particles) {
    const engine::Quaternion facing = engine::LookRotation(forward);
    engine::GameObject* instance = nullptr;
    if (particles) {
        // The extra turn about the facing direction keeps repeated particle bursts from looking
        // alike.
        const engine::Quaternion turned = MathHelper::RandomRotationAlongAxisRelative(facing, forward);
        instance = ObjectPoolManager::Get(typeid(*this), templateObject, point, turned);
        if (instance)
            if (auto* ps = instance->GetComponent<engine::ParticleSystem>()) ps->Play();
    } else {
        instance =
            ObjectPoolManager::Get(typeid(*this), templateObject, point, engine::Quaternion(1, 0, 0, 0));
        if (instance)
            if (auto* source = instance->GetComponent<engine::AudioSource>()) source->Play();
    }
}

void Projectile::OnRicochet(const CollisionEx& collision, const engine::Vector3& normal) {
    // 1. Effects.
    if (ricochetGfxTemplate) PlayEffect(ricochetGfxTemplate.get(), collision.point, normal, true);
    if (ricochetSfxTemplate) PlayEffect(ricochetSfxTemplate.get(), collision.point, normal, false);
    // The body is checked after the effects, so these play even when there is nothing to deflect.
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    // 2. Off the surface.
    const engine::Vector3 v = engine::Reflect(body->velocity(), normal) * bounciness;
    // With an upward normal and a bounciness of 0.5, a velocity of (10, -2, 0) is mirrored to (10,
    // 2, 0) and leaves as (5, 1, 0).
    body->SetVelocity(v);
    // 3. Tumbling.
    const float speed = glm::length(v);
    // The torque scales with the speed left after the bounce, so a slow ricochet also spins
    // slowly.
    const float x = engine::Random::value();
    const float y = engine::Random::value();
    const float z = engine::Random::value();
    body->AddRelativeTorque(engine::Vector3(x, y, z) * speed, engine::ForceMode::Impulse);
    // 4. Falling from now on.
    body->SetUseGravity(true);
    // Counted last; HandleCollisions compares it with maxRicochetCount at the next hit.
    ++_ricochetCount;
}

void Projectile::OnHit(const CollisionEx& collision) {
    Impact(collision);
    Explode(collision.point, RandomYaw(), collision.transform, collision.collider);
}

void Projectile::Impact(const CollisionEx& collision) {
    // The particle and sound effects play as a pair: if either template or the normal is absent,
    // neither is played.
    if (!impactGfxTemplate || !impactSfxTemplate || !collision.normal) return;
    const engine::Vector3 normal = *collision.normal;
    // Both effects share one point, lifted 0.1 to 0.2 units off the surface so that they do not
    // start inside it.
    const engine::Vector3 point = collision.point + normal * engine::Random::Range(0.1f, 0.2f);
    PlayEffect(impactGfxTemplate.get(), point, normal, true);
    PlayEffect(impactSfxTemplate.get(), point, normal, false);
}

void Projectile::Explode() {
    Explode(transform().position(), RandomYaw(), nullptr, nullptr);
}

void Projectile::Explode(const engine::Vector3& point, const engine::Quaternion& rotation,
                         engine::Transform* hitTransform, engine::Collider* hitCollider) {
    // Stays null without a template, without an instance from the pool, or when the instance has
    // no Explosion. The projectile is still deactivated by the overload called below.
    Explosion* explosion = nullptr;
    if (explosionTemplate)
        if (engine::GameObject* instance =
                ObjectPoolManager::Get(typeid(*this), explosionTemplate.get(), point, rotation))
            explosion = instance->GetComponent<Explosion>();
    Explode(explosion, point, rotation, hitTransform, hitCollider);
}

void Projectile::Explode(Explosion* explosion, const engine::Vector3& point,
                         const engine::Quaternion& rotation, engine::Transform* hitTransform,
                         engine::Collider* hitCollider) {
    // The order matters: the hook runs while the projectile is still active, Ignite then reads
    // gunType() from _ability, and SetActive(false) comes last because OnDisable clears that
    // reference.
    OnBeforeExplode();
    if (explosion)
        explosion->Ignite(point, rotation, hitTransform, hitCollider, gunType(), nullptr, _fireBufferIndex);
    gameObject().SetActive(false);
}

// The chance of 1 already bypasses the other two limits in HandleCollisions; OnDisable leaves all
// three values as set here. Water and hits without a normal still end the flight.
void Projectile::SetAlwaysRicochet() {
    minRicochetAngle = 0.0f;
    ricochetChance = 1.0f;
    maxRicochetCount = std::numeric_limits<int>::max();
}

}  // namespace game
