#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"

namespace game {

class EnemyBase;

/// The movement sounds of the mission's enemies, on the mission controller's object: a few
/// looping 3D sources handed every frame to the enemies most worth hearing (bosses and bombers
/// first, then the nearest to the camera), so only that many hums play at once.
class EnemyMovementSfx : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyMovementSfx>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_maxAudioSourceCount", &EnemyMovementSfx::_maxAudioSourceCount).Min(0);
        f.Field("_audioMixerGroup", &EnemyMovementSfx::_audioMixerGroup);
        f.Field("_audioMixerGroupParameter", &EnemyMovementSfx::_audioMixerGroupParameter);
    }

    /// A looping source lent to one enemy; available while its object is inactive.
    class AudioSourceWithTarget {
    public:
        explicit AudioSourceWithTarget(engine::AudioSource* source) : _audioSource(source) {}
        engine::AudioSource* audioSource() const { return _audioSource.get(); }
        EnemyBase* target() const { return _target.get(); }
        bool isAvailable() const;
        /// Binds source and enemy both ways and plays the enemy's clip; false (an error logged)
        /// when the source is in use.
        bool Capture(EnemyBase& enemy);
        /// Silences and parks the source and unbinds its enemy.
        void Release();

    private:
        engine::Ref<engine::AudioSource> _audioSource;
        engine::Ref<EnemyBase> _target;
    };

    int _maxAudioSourceCount = 3;
    engine::Ref<engine::AudioMixer> _audioMixerGroup;  ///< the mixer every source plays into
    std::string _audioMixerGroupParameter = "SfxVol";  ///< its group's volume parameter

    /// A source with the standard settings on `object` (and the pitch following the time scale).
    engine::AudioSource* CreateAndAddAudioSource(engine::GameObject& object) const;
    /// The same, given `enemy`'s movement clip and reach.
    engine::AudioSource* CreateAndAddAudioSource(engine::GameObject& object, const EnemyBase& enemy) const;
    static void SyncAudioSourceWithEnemy(engine::AudioSource& source, const EnemyBase& enemy);

    AudioSourceWithTarget* GetFirstAvailableAudioSourceWithTarget();
    /// `passes` passes of a bubble sort that moves the enemies ranking highest to the end;
    /// -1 sorts the whole list.
    static void BubbleSortEnemies(std::vector<EnemyBase*>& list, int passes,
                                  const engine::Vector3& cameraPosition);
    /// Whether `a` ranks above `b`: special before ordinary, then the nearer to the camera.
    static bool EnemyComparer(const engine::Vector3& cameraPosition, const EnemyBase& a, const EnemyBase& b);
    /// Bombers and bosses.
    static bool IsSpecialEnemy(const EnemyBase& enemy);

    const std::vector<AudioSourceWithTarget>& audioSourcesWithTargets() const {
        return _audioSourcesWithTargets;
    }
    const std::vector<EnemyBase*>& hearableEnemies() const { return _hearableEnemies; }

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;

private:
    std::vector<EnemyBase*> _hearableEnemies;
    std::vector<AudioSourceWithTarget> _audioSourcesWithTargets;
};

}  // namespace game
