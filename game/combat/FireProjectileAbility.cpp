/*
 * Fires timed salvos of pooled projectiles and follows each shot while it still names this
 * ability. Creation makes the pools, gathers what a shot needs and disables the ability if a
 * required part is missing. Invoking only stamps the start time; the frame step then compares the
 * elapsed time with each segment's delay and spawns what is due. `_lastFire` and
 * `_fireSegmentIndex` together hold the salvo's progress and are reset together, when the last
 * segment has passed or on disable. Two free functions at the end supply the shot id and the
 * colliders that a shot must ignore.
 */
#include "game/combat/FireProjectileAbility.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Barrel.h"
#include "game/combat/IGun.h"
#include "game/combat/MortarShell.h"
#include "game/combat/Tower.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void FireProjectileAbility::OnCreate() {
    InstantAbilityBase<FireProjectileAbilityConfig>::OnCreate();
    // 1. Pools.
    const std::type_index context = typeid(*this);
    // The pools are keyed by the object's dynamic class, and SpawnProjectile asks with the same
    // key, so a derived ability gets pools of its own. An unset template gets no pool here;
    // ValidateSetup reports the required ones.
    if (gunfireGfx)
        ObjectPoolManager::CreateObjectPool(context, gunfireGfx.get(), ObjectType::ParticleSystem, 2, true);
    if (projectile)
        ObjectPoolManager::CreateObjectPool(context, projectile.get(), ObjectType::PlainObject, 2, true);
    if (audioSourceTemplate)
        ObjectPoolManager::CreateObjectPool(context, audioSourceTemplate.get(), ObjectType::AudioSource, 2,
                                            true);
    // 2. The tower's colliders, the subscriber, the gun, the projectile's body.
    CollectOwnColliders(*this, _colliders);
    _subscriber = gameObject().GetComponent<IFireProjectileAbilitySubscriber>();
    _gun = gameObject().GetComponent<IGun>();
    if (projectile) _projectileRigidbody = projectile->GetComponent<engine::Rigidbody>();
    _lastFire = -1.0f;
    // Starting a salvo empties the list and each segment adds at most one projectile, so one slot
    // per segment is enough.
    _projectiles.reserve(fireSegments.size());
    // 3. The salvo's length against the cooldown.
    const float total = FireSegment::InitializeTotalDelays(fireSegments);
    // Too long a salvo is only logged and the ability stays enabled: CanInvoke refuses a new salvo
    // until the running one has ended, so the salvo's length then limits the rate of fire.
    if (config() && total > config()->cooldown)
        engine::Log::Error("Sequential fire duration is greater than the ability cooldown.", &gameObject());
    if (!ValidateSetup()) SetEnabled(false);
}

// Runs last in OnCreate because it reads the subscriber, gun and template body found there. It
// doesn't stop at the first fault, so one run logs them all.
bool FireProjectileAbility::ValidateSetup() {
    bool ok = true;
    auto fail = [&](const std::string& message) {
        engine::Log::Error("FireProjectileAbility on '" + gameObject().name + "': " + message, &gameObject());
        ok = false;
    };
    if (!gunfireGfx) fail("'gunfireGfx' is not set.");
    if (!projectile)
        fail("'projectile' is not set.");
    else if (!_projectileRigidbody)
        fail("the projectile template '" + projectile->name + "' has no Rigidbody.");
    if (!_subscriber) fail("no IFireProjectileAbilitySubscriber on its object.");
    const int barrelCount = static_cast<int>(barrels().size());
    for (const FireSegment& s : fireSegments)
        if (s.barrelIndex() < 0 || s.barrelIndex() >= barrelCount ||
            !barrels()[static_cast<size_t>(s.barrelIndex())])
            fail("a fire segment names barrel " + std::to_string(s.barrelIndex()) + ", which is not set.");
    // The reload sound needs the reload part of each barrel used.
    _reloadSoundPlayable.assign(static_cast<size_t>(barrelCount), false);
    // A missing reload part costs only the sound: `ok` stays as it is and the ability can still
    // fire.
    if (audioSourceTemplate && reloading) {
        const std::vector<Barrel>* gunBarrels = _gun ? &_gun->gunBarrels() : nullptr;
        for (const FireSegment& s : fireSegments) {
            const int i = s.barrelIndex();
            if (i < 0 || i >= barrelCount) continue;
            // The index is tested before the gun's barrel is read, since the gun may have fewer
            // barrels than this ability has muzzles.
            const bool has = gunBarrels && i < static_cast<int>(gunBarrels->size()) &&
                             (*gunBarrels)[static_cast<size_t>(i)].reloadAnimation;
            if (!has && !_reloadSoundPlayable[static_cast<size_t>(i)])
                engine::Log::Error("FireProjectileAbility on '" + gameObject().name + "': the gun barrel " +
                                       std::to_string(i) +
                                       " has no ReloadAnimation; its reload sound is skipped.",
                                   &gameObject());
            _reloadSoundPlayable[static_cast<size_t>(i)] = has;
        }
    }
    return ok;
}

bool FireProjectileAbility::CanInvoke() {
    // A negative `_lastFire` means that no salvo runs. Refusing while one runs also keeps
    // `_fireSegmentIndex` at 0 for each start, as StartSalvo doesn't reset it.
    return InstantAbilityBase<FireProjectileAbilityConfig>::CanInvoke() && _lastFire < 0.0f;
}

void FireProjectileAbility::Invoke() {
    StartSalvo();
}

void FireProjectileAbility::StartSalvo() {
    ClearProjectileReferences();
    _lastFire = engine::Time::time();
}

void FireProjectileAbility::OnFrame() {
    // 1. Invocation.
    InstantAbilityBase<FireProjectileAbilityConfig>::OnFrame();
    // 2. The segments whose time has come.
    if (_lastFire >= 0.0f) {
        const float elapsed = engine::Time::time() - _lastFire;
        // One slow frame can fire several segments: with total delays 0, 0.1 and 0.2 and 0.15
        // elapsed, the first two fire and the third waits. The loop stops at the first segment not
        // yet due, so the delays must not decrease along the list.
        while (_fireSegmentIndex < static_cast<int>(fireSegments.size())) {
            const FireSegment& segment = fireSegments[static_cast<size_t>(_fireSegmentIndex)];
            if (segment.totalDelay > elapsed) break;
            ++_fireSegmentIndex;
            // The index has already moved on, so a muzzle that is gone by now skips its shot
            // without stalling the salvo.
            if (engine::Transform* muzzle = barrels()[static_cast<size_t>(segment.barrelIndex())].get())
                SpawnProjectile(*muzzle, segment.barrelIndex());
        }
        // With no segments at all, the salvo ends here in the first frame that sees it.
        if (_fireSegmentIndex >= static_cast<int>(fireSegments.size())) {
            _lastFire = -1.0f;
            _fireSegmentIndex = 0;
        }
    }
    // 3. Follow the listed projectiles; drop those that fly for this ability no more.
    for (size_t i = 0; i < _projectiles.size();) {
        Projectile* p = _projectiles[i].get();
        if (p && p->ability() == static_cast<IFireAbility*>(this)) {
            OnProjectileUpdate(*p);
            ++i;
            continue;
        }
        // `i` stays put, because the erase moves the next entry into its place. The entry is gone
        // before the hook runs, and a destroyed projectile gets no hook call.
        _projectiles.erase(_projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        if (p) OnProjectileRemoved(*p);
    }
}

void FireProjectileAbility::SpawnProjectile(engine::Transform& muzzle, int muzzleIndex) {
    const std::type_index context = typeid(*this);
    // 1. Spread.
    engine::Vector3 direction =
        MathHelper::DirectionInaccuracyCircular(muzzle.forward(), spreadDistance, spreadRadius);
    // 2. From the pool, looking along it.
    engine::GameObject* object =
        ObjectPoolManager::Get(context, projectile.get(), muzzle.position(), engine::LookRotation(direction));
    if (!object) return;
    auto* shot = object->GetComponent<Projectile>();
    engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
    if (!shot || !body) {
        engine::Log::Error("The projectile '" + object->name + "' lacks a Projectile or a Rigidbody.",
                           object);
        object->SetActive(false);
        return;
    }
    // 3. A mortar shell goes for the slot's target, without spread.
    if (auto* shell = dynamic_cast<MortarShell*>(shot)) {
        Tower* tower = _gun ? _gun->tower() : nullptr;
        WeaponSelector* selector = tower ? tower->weaponSelector() : nullptr;
        CompoundGun* slot = selector ? selector->currentWeapon() : nullptr;
        // Without a tower, selector, weapon or target collider, the shell keeps its spread
        // direction and gets no target here.
        if (slot && slot->targetInfo().sourceCollider()) {
            // `direction` is replaced along with the rotation because the impulse below uses it
            // too; otherwise the shell would face one way and fly another.
            direction = muzzle.forward();
            object->transform().SetRotation(engine::LookRotation(direction));
            shell->target = slot->targetInfo().transform();
            shell->offset = engine::Random::insideUnitCircle() * shell->accuracyCircleRadius();
        }
    }
    // 4. The tower never stops its own shots.
    if (auto* own = object->GetComponent<engine::Collider>())
        for (const auto& c : _colliders)
            if (engine::Collider* tower = c.get()) engine::Physics::IgnoreCollision(*own, *tower);
    // 5. Hand-out: the gun, the impulse, the shot id.
    if (IFireProjectileAbilitySubscriber* s = _subscriber.get())
        s->OnSpawnProjectile(muzzle, muzzleIndex, *object);
    body->AddForce(direction * shootForce, engine::ForceMode::Impulse);
    // Taken only after the early returns, so a spawn that yields no usable projectile draws no id.
    const int16_t shotId = PlayerShotId(controllerType());
    // The third argument is the speed gained from the impulse: a force of 100 on a mass of 5 gives
    // 20.
    shot->OnShot(this, shootForce, shootForce / body->mass(), shotId);
    // Listed once: a projectile that ended and came back from the pool within the salvo
    // replaces its old entry.
    auto old = std::find(_projectiles.begin(), _projectiles.end(), shot);
    // The removed hook runs before the added one, so a variant can drop what it kept for the old
    // flight before the new one begins.
    if (old != _projectiles.end()) {
        _projectiles.erase(old);
        OnProjectileRemoved(*shot);
    }
    _projectiles.emplace_back(shot);
    OnProjectileAdded(*shot);
    // 6. Muzzle flash, on the muzzle.
    if (gunfireGfx) {
        const engine::Quaternion turned =
            MathHelper::RandomRotationAlongAxisRelative(muzzle.rotation(), muzzle.forward());
        if (engine::GameObject* flash =
                ObjectPoolManager::Get(context, gunfireGfx.get(), muzzle.position(), turned, &muzzle))
            if (auto* ps = flash->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    // 7. The shot.
    if (audioSourceOneShot && gunshot) audioSourceOneShot->PlayOneShot(gunshot.get());
    // 8. The reload, timed to the barrel's reload part.
    if (audioSourceTemplate && reloading && muzzleIndex < static_cast<int>(_reloadSoundPlayable.size()) &&
        _reloadSoundPlayable[static_cast<size_t>(muzzleIndex)] && _gun) {
        // ValidateSetup sets the flag only for an index inside the gun's barrel list, so this
        // access relies on that list not shrinking after creation.
        const ReloadAnimation* reload =
            _gun->gunBarrels()[static_cast<size_t>(muzzleIndex)].reloadAnimation.get();
        if (reload)
            if (engine::GameObject* sound = ObjectPoolManager::Get(
                    context, audioSourceTemplate.get(), transform().position(), transform().rotation()))
                if (auto* source = sound->GetComponent<engine::AudioSource>()) {
                    // The source is pooled and may have served another sound, so clip and loop are
                    // set on each use.
                    source->clip = reloading;
                    source->loop = false;
                    // `sfxDelay` scales the reload time and is not itself in seconds: a duration
                    // of 1.5, a delay of 0.5 and a factor of 0.25 start the sound after 0.5 s.
                    source->PlayDelayed((reload->animationDuration() + reload->delay()) * reload->sfxDelay());
                }
    }
}

void FireProjectileAbility::ClearProjectileReferences() {
    for (const auto& ref : _projectiles) {
        Projectile* p = ref.get();
        // A projectile that now flies for another ability is dropped from the list untouched;
        // releasing it here would interfere with that ability's shot.
        if (!p || p->ability() != static_cast<IFireAbility*>(this)) continue;
        p->OnReferenceFromAbilityReleasing(this);
        OnProjectileRemoved(*p);
    }
    // Cleared only after the loop, so the hooks called above must not change the list while it is
    // being walked.
    _projectiles.clear();
}

// Cuts a running salvo short: segments not yet fired are dropped, and the next salvo starts again
// from the first.
void FireProjectileAbility::OnDisable() {
    ClearProjectileReferences();
    _lastFire = -1.0f;
    _fireSegmentIndex = 0;
}

int16_t PlayerShotId(ControllerType controllerType) {
    // Tested first, so shots by other controllers never reach the accuracy count.
    if (controllerType != ControllerType::Player) return -1;
    MissionController* mission = MissionController::instance.get();
    Statistics* statistics = mission ? mission->statistics() : nullptr;
    return statistics ? statistics->accuracy.OnFire() : int16_t{-1};
}

void CollectOwnColliders(const engine::Component& component,
                         std::vector<engine::Ref<engine::Collider>>& out) {
    // Climbs from the component's own object to the root and appends to `out` without clearing it,
    // so a second call with the same vector would list the colliders twice.
    for (const engine::Transform* t = &component.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) out.emplace_back(collider);
}

}  // namespace game
