#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/combat/FireSegment.h"
#include "game/combat/IAbility.h"
#include "game/combat/Projectile.h"

namespace game {

class IGun;

/// The id of a shot for the accuracy statistic: the next one for the player's shots in a mission
/// that keeps statistics, else -1.
int16_t PlayerShotId(ControllerType controllerType);
/// Every collider on the component's object and its ancestors, inactive ones included: the
/// tower a fire ability sits in, whose colliders never stop its own shots.
void CollectOwnColliders(const engine::Component& component, std::vector<engine::Ref<engine::Collider>>& out);

/// Told of every projectile a projectile fire ability spawns, after it is placed and before
/// its impulse. The gun on the ability's object.
class IFireProjectileAbilitySubscriber {
public:
    virtual ~IFireProjectileAbilitySubscriber() = default;
    virtual void OnSpawnProjectile(engine::Transform& muzzle, int muzzleIndex,
                                   engine::GameObject& projectile) = 0;
};

/// A gun's instant fire ability: each invocation fires a salvo of pooled projectiles on the
/// schedule of `fireSegments`, each with spread, a launch impulse, a muzzle flash, the shot and
/// reload sounds and a shot id. The current salvo's projectiles stay listed while they fly for
/// this ability; the variants hook into that list.
///
/// Pools are shared by every ability of one class and template, so a listed projectile that
/// ended may already fly for another ability, or for this one again: only entries that still
/// name this ability are released or updated, and a projectile is listed once.
///
/// Set-up faults (a segment's barrel outside `barrels`; no subscriber, `gunfireGfx`, projectile
/// template or body on it) are logged at creation and disable the ability.
class FireProjectileAbility : public InstantAbilityBase<FireProjectileAbilityConfig>, public IFireAbility {
public:
    static void Describe(engine::Fields<FireProjectileAbility>& f) {
        f.Base<InstantAbilityBase<FireProjectileAbilityConfig>>();
        f.Field("_barrels", &FireProjectileAbility::_barrels);
        f.Field("projectile", &FireProjectileAbility::projectile);
        f.Field("spreadDistance", &FireProjectileAbility::spreadDistance);
        f.Field("spreadRadius", &FireProjectileAbility::spreadRadius).Min(0.0);
        f.Field("shootForce", &FireProjectileAbility::shootForce);
        f.Field("gunfireGfx", &FireProjectileAbility::gunfireGfx);
        f.Field("audioSourceOneShot", &FireProjectileAbility::audioSourceOneShot);
        f.Field("gunshot", &FireProjectileAbility::gunshot);
        f.Field("audioSourceTemplate", &FireProjectileAbility::audioSourceTemplate);
        f.Field("reloading", &FireProjectileAbility::reloading);
        f.Field("fireSegments", &FireProjectileAbility::fireSegments);
    }

    // Editor-set.
    std::vector<engine::Ref<engine::Transform>> _barrels;  ///< the muzzles; +Z fires
    engine::Ref<engine::GameObject> projectile;            ///< template with a `Projectile` and a body
    float spreadDistance = 1.0f;
    float spreadRadius = 0.0f;
    float shootForce = 100.0f;                   ///< launch impulse
    engine::Ref<engine::GameObject> gunfireGfx;  ///< muzzle-flash particles, required
    engine::Ref<engine::AudioSource> audioSourceOneShot;
    engine::Ref<engine::AudioClip> gunshot;
    engine::Ref<engine::GameObject> audioSourceTemplate;  ///< for the reload sound
    engine::Ref<engine::AudioClip> reloading;
    std::vector<FireSegment> fireSegments{FireSegment()};

    virtual const std::vector<engine::Ref<engine::Transform>>& barrels() const { return _barrels; }
    IFireProjectileAbilitySubscriber* subscriber() const { return _subscriber.get(); }
    engine::Rigidbody* projectileTemplateRigidbody() const { return _projectileRigidbody.get(); }
    const std::vector<engine::Ref<Projectile>>& projectiles() const { return _projectiles; }
    /// Game time at which the running salvo started; -1 when none runs.
    float lastFire() const { return _lastFire; }

    bool CanInvoke() override;
    void Invoke() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

protected:
    virtual void OnProjectileAdded(Projectile& projectile) {}
    virtual void OnProjectileUpdate(Projectile& projectile) {}
    virtual void OnProjectileRemoved(Projectile& projectile) {}
    /// Lets go of every listed projectile that still flies for this ability, and empties the list.
    void ClearProjectileReferences();
    void StartSalvo();

private:
    void SpawnProjectile(engine::Transform& muzzle, int muzzleIndex);
    bool ValidateSetup();

    std::vector<engine::Ref<engine::Collider>> _colliders;
    engine::Ref<IFireProjectileAbilitySubscriber> _subscriber;
    engine::Ref<IGun> _gun;
    engine::Ref<engine::Rigidbody> _projectileRigidbody;
    float _lastFire = -1.0f;
    int _fireSegmentIndex = 0;
    std::vector<engine::Ref<Projectile>> _projectiles;
    std::vector<bool> _reloadSoundPlayable;  // per barrel: its gun barrel has a reload part
};

}  // namespace game
