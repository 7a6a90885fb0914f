#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/CompoundGun.h"
#include "game/shell/foundation/AnimatedLerp.h"

namespace game {

class Tower;

/// Shows one of a tower's weapon slots at a time. A switch slides the display models in (the
/// switch animation), swaps the slots when they are fully in and slides them out again.
class WeaponSelector : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WeaponSelector>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_animatedLerp", &WeaponSelector::_animatedLerp);
        f.Field("_audioSource", &WeaponSelector::_audioSource);
        f.Field("_animatingInAudioClip", &WeaponSelector::_animatingInAudioClip);
        f.Field("_animatingOutAudioClip", &WeaponSelector::_animatingOutAudioClip);
    }
    AnimatedLerpVector3 _animatedLerp;
    engine::Ref<engine::AudioSource> _audioSource;  ///< optional
    engine::Ref<engine::AudioClip> _animatingInAudioClip;
    engine::Ref<engine::AudioClip> _animatingOutAudioClip;
    engine::Ref<Tower> tower;  ///< set by the tower

    /// Every slot on the selector's object and below, inactive ones included, gathered on first read.
    const std::vector<engine::Ref<CompoundGun>>& weapons() const;
    int currentWeaponIndex() const { return _currentWeaponIndex; }
    int desiredWeaponIndex() const { return _desiredWeaponIndex; }
    /// Requests a switch; outside 0..(slot count - 1) an out-of-range error that changes nothing.
    void SetDesiredWeaponIndex(int value);
    /// The slot at the current index, or null.
    CompoundGun* currentWeapon() const { return At(_currentWeaponIndex); }
    CompoundGun* desiredWeapon() const { return At(_desiredWeaponIndex); }
    AnimatedLerpVector3& animatedLerp() { return _animatedLerp; }

    /// For the player's tower: the gunner display gets the current slot.
    void EnsureInitialized();
    /// Hides the current slot and shows the desired one.
    void SwitchWeapon();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    CompoundGun* At(int index) const;
    void HideWeapons();
    void OnAnimationStateChanged(AnimatedLerpState state);
    void PlayAudioClip(engine::AudioClip* clip);
    bool playerControlled() const;

    int _desiredWeaponIndex = 0;
    int _currentWeaponIndex = 0;
    bool _updateAnimation = false;
    mutable std::vector<engine::Ref<CompoundGun>> _weapons;
    mutable bool _weaponsGathered = false;
};

}  // namespace game
