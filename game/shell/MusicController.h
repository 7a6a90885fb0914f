#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/routines/Routine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// One music entry: a clip and the volume it is played at.
class AudioClipCrossFade {
public:
    static void Describe(engine::Fields<AudioClipCrossFade>& f) {
        f.Field("_clip", &AudioClipCrossFade::_clip);
        f.Field("_volume", &AudioClipCrossFade::_volume).Min(0.0).Max(1.0);
    }
    [[nodiscard]] engine::AudioClip* clip() const { return _clip.get(); }
    [[nodiscard]] float volume() const { return _volume; }

    engine::Ref<engine::AudioClip> _clip;
    float _volume = 1.0f;
};

/// The background music: one clip for the menus (the loading scene and the campaign map), one
/// for a mission's preparation stage and one for its conflict stage. After every frame it works
/// out which of these the game is in and cross-fades to that clip: out, then in, between the menu
/// music and a mission clip; both at once between the two mission clips (which share a tempo, so
/// the handover keeps the beat). Both sources ignore the listener pause, so pausing the game
/// leaves the music alone. Fades run in real time, so they go on at time scale 0.
class MusicController : public engine::Behaviour {
public:
    enum class GameState { Loading = 0, Menu = 1, MissionPreparationStage = 2, MissionConflictStage = 3 };
    enum class CrossFadeType { Sequential = 0, Seamless = 1 };

    static void Describe(engine::Fields<MusicController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_mainAudioSource", &MusicController::_mainAudioSource);
        f.Field("_crossFadeAudioSource", &MusicController::_crossFadeAudioSource);
        // Negative durations would fade in one step from a wrong start: refused at load.
        f.Field("_sequentialCrossFadeDuration", &MusicController::_sequentialCrossFadeDuration).Min(0.0);
        f.Field("_seamlessCrossFadeDuration", &MusicController::_seamlessCrossFadeDuration).Min(0.0);
        f.Field("_menuClipCrossFade", &MusicController::_menuClipCrossFade);
        f.Field("_preparationStageClipCrossFade", &MusicController::_preparationStageClipCrossFade);
        f.Field("_conflictStageClipCrossFade", &MusicController::_conflictStageClipCrossFade);
    }

    static constexpr float AudioLoopDeltaTime = 0.05f;  ///< step of every fade, seconds of real time

    /// The first music controller created (a later copy disables itself).
    static inline engine::Ref<MusicController> instance;

    /// The state of the active scene: build index 0 is `Loading`, 1 `Menu`, any other the mission
    /// controller's stage. None while the scene is not loaded yet, and none (logged once per
    /// scene) for a loaded mission scene without a mission controller, as while one tears down.
    [[nodiscard]] static std::optional<GameState> GetGameState();

    /// Fades to the entry's clip, unless it is the one last faded to. Throws ArgumentNullError
    /// on a null entry.
    void CrossFadeToClip(const AudioClipCrossFade* audioClipCrossFade);
    /// Sequential when either clip is missing or between the menu clip and a stage clip;
    /// Seamless between the two stage clips; any other pair throws ArgumentOutOfRangeError.
    [[nodiscard]] CrossFadeType GetCrossFadeType(const engine::AudioClip* from,
                                                 const engine::AudioClip* to) const;
    /// Silences both sources at once and stops following the game state.
    void Stop();
    /// Stops, then follows the game state again at once: the current state's clip fades in from
    /// silence (after a mission restart).
    void Restart();

    [[nodiscard]] bool isPlaying() const { return _isPlaying; }
    [[nodiscard]] bool isCrossFading() const { return static_cast<bool>(_crossFadeRoutine); }
    [[nodiscard]] const AudioClipCrossFade* desiredAudioClip() const { return _desiredAudioClip; }
    [[nodiscard]] std::optional<GameState> previousGameState() const { return _previousGameState; }
    [[nodiscard]] engine::AudioSource* mainAudioSource() const { return _mainAudioSource.get(); }
    [[nodiscard]] engine::AudioSource* crossFadeAudioSource() const { return _crossFadeAudioSource.get(); }
    [[nodiscard]] const AudioClipCrossFade& menuClipCrossFade() const { return _menuClipCrossFade; }
    [[nodiscard]] const AudioClipCrossFade& preparationStageClipCrossFade() const {
        return _preparationStageClipCrossFade;
    }
    [[nodiscard]] const AudioClipCrossFade& conflictStageClipCrossFade() const {
        return _conflictStageClipCrossFade;
    }
    [[nodiscard]] float sequentialCrossFadeDuration() const { return _sequentialCrossFadeDuration; }
    [[nodiscard]] float seamlessCrossFadeDuration() const { return _seamlessCrossFadeDuration; }

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

    engine::Ref<engine::AudioSource> _mainAudioSource;
    engine::Ref<engine::AudioSource> _crossFadeAudioSource;
    float _sequentialCrossFadeDuration = 1.0f;
    float _seamlessCrossFadeDuration = 1.0f;
    AudioClipCrossFade _menuClipCrossFade;
    AudioClipCrossFade _preparationStageClipCrossFade;
    AudioClipCrossFade _conflictStageClipCrossFade;

private:
    void StateStep();
    engine::Routine CrossFadeRoutine(const AudioClipCrossFade* entry, CrossFadeType crossFadeType,
                                     float duration);

    engine::WaitForSecondsRealtime _audioLoopDeltaTimeCached{AudioLoopDeltaTime};
    bool _isPlaying = true;
    engine::Coroutine _crossFadeRoutine;
    bool _crossFadeEnded = false;
    const AudioClipCrossFade* _desiredAudioClip = nullptr;
    std::optional<GameState> _previousGameState;
};

}  // namespace game
