#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Fields.h"
#include "game/combat/AOE.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/FireAOEAbilityConfig.h"
#include "game/combat/IAbility.h"

namespace game {

/// Told of every area effect an area ability emits. Nothing implements it yet.
class IFireAOEAbilitySubscriber {
public:
    virtual ~IFireAOEAbilitySubscriber() = default;
    virtual void OnSpawnAOE(engine::GameObject& aoe) = 0;
};

/// An instant ability that emits one pooled `AOE` at `aoeCenter` on each invocation, releasing
/// the previous ones. As with the projectile abilities, only effects that still name this
/// ability are released or updated.
class FireAOEAbility : public InstantAbilityBase<FireAOEAbilityConfig>, public IFireAbility {
public:
    static void Describe(engine::Fields<FireAOEAbility>& f) {
        f.Base<InstantAbilityBase<FireAOEAbilityConfig>>();
        f.Field("_aoeCenter", &FireAOEAbility::_aoeCenter);
        f.Field("aoeTemplate", &FireAOEAbility::aoeTemplate);
        f.Field("gunfireGfx", &FireAOEAbility::gunfireGfx);
        f.Field("audioSourceOneShot", &FireAOEAbility::audioSourceOneShot);
        f.Field("gunshot", &FireAOEAbility::gunshot);
        f.Field("audioSourceTemplate", &FireAOEAbility::audioSourceTemplate);
        f.Field("reloading", &FireAOEAbility::reloading);
        f.Field("reloadingDelay", &FireAOEAbility::reloadingDelay).Min(0.0);
        f.Field("reloadingDuration", &FireAOEAbility::reloadingDuration);
    }
    engine::Ref<engine::Transform> _aoeCenter;
    engine::Ref<engine::GameObject> aoeTemplate;  ///< with an `AOE`, required
    engine::Ref<engine::GameObject> gunfireGfx;   ///< optional here
    engine::Ref<engine::AudioSource> audioSourceOneShot;
    engine::Ref<engine::AudioClip> gunshot;
    engine::Ref<engine::GameObject> audioSourceTemplate;
    engine::Ref<engine::AudioClip> reloading;
    float reloadingDelay = 0.5f;     ///< seconds before the reload sound
    float reloadingDuration = 1.0f;  ///< seconds the reload sound is stretched to; 0 or less: pitch 1

    virtual const std::array<engine::Ref<engine::Transform>, 1>& barrels() const { return _barrels; }
    engine::Transform* aoeCenter() const { return _aoeCenter.get(); }
    IFireAOEAbilitySubscriber* subscriber() const { return _subscriber.get(); }
    const std::vector<engine::Ref<AOE>>& aoes() const { return _aoes; }

    void Invoke() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

protected:
    virtual void OnAOEUpdate(AOE& aoe) {}
    virtual void OnAOERemoved(AOE& aoe) {}
    void ClearAOEReferences();

private:
    void SpawnAOE();

    std::vector<engine::Ref<engine::Collider>> _colliders;
    engine::Ref<IFireAOEAbilitySubscriber> _subscriber;
    bool _emitAOE = false;
    std::array<engine::Ref<engine::Transform>, 1> _barrels;
    std::vector<engine::Ref<AOE>> _aoes;
};

}  // namespace game
