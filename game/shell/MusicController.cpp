/*
 * Follows the active scene and mission stage and fades the background music to match, using two
 * audio sources. OnAfterFrame runs StateStep, which turns a change of state into a clip entry;
 * CrossFadeToClip then picks the kind of fade, cancels a running one and starts CrossFadeRoutine.
 * Between fades the main source carries the music; the second source plays only during a seamless
 * fade and hands its clip back at the end. `_previousGameState` and `_desiredAudioClip` remember
 * what was last asked for, so an unchanged state starts nothing, and Stop clears both so that
 * Restart can fade in afresh.
 */
#include "game/shell/MusicController.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {

// The loaded mission scene last reported without a mission controller: reported once, not
// every frame while it lasts.
int missingControllerScene = 0;

const char* TruthValue(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Build indices 0 and 1 are settled before the mission controller is looked at, so a controller
// that still exists while the menu or loading scene is active does not affect the result. An
// invalid scene counts as index -1 and can still yield a mission stage if a controller exists.
std::optional<MusicController::GameState> MusicController::GetGameState() {
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    const int buildIndex = scene.IsValid() ? scene.buildIndex() : -1;
    if (buildIndex == 1) return GameState::Menu;
    if (buildIndex == 0) return GameState::Loading;
    if (MissionController* mission = MissionController::instance.get()) {
        switch (mission->missionStage) {
            case MissionStage::Preparation:
                return GameState::MissionPreparationStage;
            case MissionStage::Conflict:
                return GameState::MissionConflictStage;
        }
        // Reached only when the stage is neither of the two handled values.
        throw ArgumentOutOfRangeError("missionStage", static_cast<long long>(mission->missionStage));
    }
    // A scene that is still loading may not have its controller yet, so it gives no state and no
    // warning.
    if (!scene.IsValid() || !scene.isLoaded()) return std::nullopt;
    if (missingControllerScene != scene.handle()) {
        missingControllerScene = scene.handle();
        engine::Log::Warning("Active scene '" + scene.name() + "' with build index '" +
                             std::to_string(buildIndex) + "' mission controller not found.");
    }
    return std::nullopt;
}

void MusicController::OnCreate() {
    // The instance is claimed by the first controller only. A copy returns before touching its
    // sources, and OnDestroy compares against `this`, so destroying the copy leaves the first one
    // registered.
    if (MusicController* first = instance.get(); first && first != this) {
        // Each trip through the loading scene makes a copy; the first one keeps the music.
        SetEnabled(false);
        return;
    }
    instance = this;
    missingControllerScene = 0;
    // Both sources start silent, so the first clip rises from volume 0 whatever volume the sources
    // were set up with.
    for (engine::AudioSource* source : {_mainAudioSource.get(), _crossFadeAudioSource.get()}) {
        if (!source) continue;
        source->loop = true;
        source->playOnAwake = false;
        source->SetVolume(0.0f);
        source->ignoreListenerPause = true;
    }
    if (!_mainAudioSource)
        engine::Log::Error("MusicController: '_mainAudioSource' is not set", &gameObject());
    if (!_crossFadeAudioSource)
        engine::Log::Error("MusicController: '_crossFadeAudioSource' is not set", &gameObject());
    // CrossFadeRoutine dereferences both sources, so one missing source is enough to disable the
    // controller; each missing one is logged first.
    if (!_mainAudioSource || !_crossFadeAudioSource) SetEnabled(false);
}

void MusicController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MusicController::OnAfterFrame() {
    if (_isPlaying) StateStep();
}

// Without a known state the current music simply goes on and `_previousGameState` stays, so
// passing through an unknown state back to the same one starts no new fade.
void MusicController::StateStep() {
    const std::optional<GameState> state = GetGameState();
    if (!state) return;
    if (_previousGameState && *_previousGameState == *state) return;
    const AudioClipCrossFade* entry = &_menuClipCrossFade;
    switch (*state) {
        case GameState::MissionPreparationStage:
            entry = &_preparationStageClipCrossFade;
            break;
        case GameState::MissionConflictStage:
            entry = &_conflictStageClipCrossFade;
            break;
        // Loading and Menu share one entry, so going from one to the other is a change of state,
        // but CrossFadeToClip finds the same clip and returns.
        case GameState::Loading:
        case GameState::Menu:
            entry = &_menuClipCrossFade;
            break;
    }
    CrossFadeToClip(entry);
    // Recorded only after CrossFadeToClip has returned: if that throws, the state still counts as
    // new and is tried again on the next step.
    _previousGameState = state;
}

void MusicController::CrossFadeToClip(const AudioClipCrossFade* audioClipCrossFade) {
    if (!audioClipCrossFade) throw ArgumentNullError("audioClipCrossFade");
    const engine::AudioClip* last = _desiredAudioClip ? _desiredAudioClip->clip() : nullptr;
    // Clips are compared, not entries. The check on `_desiredAudioClip` keeps "nothing asked for
    // yet" apart from "an entry without a clip was asked for", since `last` is null in both cases.
    if (_desiredAudioClip && last == audioClipCrossFade->clip()) return;
    // The type is worked out before anything changes, so a pair that makes GetCrossFadeType throw
    // leaves a running fade and `_desiredAudioClip` as they were.
    const CrossFadeType type = GetCrossFadeType(last, audioClipCrossFade->clip());
    const float duration =
        type == CrossFadeType::Seamless ? _seamlessCrossFadeDuration : _sequentialCrossFadeDuration;
    if (_crossFadeRoutine) StopCoroutine(_crossFadeRoutine);
    _crossFadeRoutine = {};
    _desiredAudioClip = audioClipCrossFade;
    // The routine may run to its end inside StartCoroutine, before the handle is returned. The
    // flag is cleared first and set by the routine's last line; storing the handle of a finished
    // routine would leave isCrossFading true.
    _crossFadeEnded = false;
    const engine::Coroutine started = StartCoroutine(CrossFadeRoutine(audioClipCrossFade, type, duration));
    if (!_crossFadeEnded) _crossFadeRoutine = started;  // one that ended at once forgot itself
}

MusicController::CrossFadeType MusicController::GetCrossFadeType(const engine::AudioClip* from,
                                                                 const engine::AudioClip* to) const {
    if (!from || !to) return CrossFadeType::Sequential;
    const engine::AudioClip* menu = _menuClipCrossFade.clip();
    const engine::AudioClip* preparation = _preparationStageClipCrossFade.clip();
    const engine::AudioClip* conflict = _conflictStageClipCrossFade.clip();
    // These three flags only feed the exception text; the choice itself is made by the comparisons
    // below. The null check keeps an unset clip from being reported as present.
    const auto among = [&](const engine::AudioClip* clip) { return clip && (from == clip || to == clip); };
    const bool isMenuClipPresent = among(menu);
    const bool isPreparationStageClipPresent = among(preparation);
    const bool isConflictStageClipPresent = among(conflict);
    const auto isStage = [&](const engine::AudioClip* clip) {
        return clip == preparation || clip == conflict;
    };
    // For example menu to conflict, or preparation to menu, gives Sequential.
    if (menu && ((from == menu && isStage(to)) || (to == menu && isStage(from))))
        return CrossFadeType::Sequential;
    // The two stage clips must be set and different; the same clip on both sides falls through to
    // the exception.
    if (preparation && conflict && preparation != conflict &&
        ((from == preparation && to == conflict) || (from == conflict && to == preparation)))
        return CrossFadeType::Seamless;
    throw ArgumentOutOfRangeError(
        "crossFadeType", "",
        std::string("isMenuClipPresent=") + TruthValue(isMenuClipPresent) +
            "; isPreparationStageClipPresent=" + TruthValue(isPreparationStageClipPresent) +
            "; isConflictStageClipPresent=" + TruthValue(isConflictStageClipPresent));
}

void MusicController::Stop() {
    if (!_isPlaying) return;
    if (_crossFadeRoutine) StopCoroutine(_crossFadeRoutine);
    _crossFadeRoutine = {};
    _desiredAudioClip = nullptr;
    for (engine::AudioSource* source : {_mainAudioSource.get(), _crossFadeAudioSource.get()}) {
        if (!source) continue;
        source->Stop();
        // With no clip on the main source the next sequential fade skips its fade-out and starts
        // with the new clip at once.
        source->clip = nullptr;
    }
    // Forgetting the state makes the next StateStep treat the current one as new, even if it has
    // not changed.
    _previousGameState.reset();
    _isPlaying = false;
}

void MusicController::Restart() {
    Stop();
    _isPlaying = true;
    // If no state is known at this moment, OnAfterFrame picks it up later, because `_isPlaying` is
    // already true.
    StateStep();
}

// Runs in steps of AudioLoopDeltaTime and changes volumes once per step. `entry` is read again
// after waits, so it must outlive the fade; StateStep passes members of the controller.
engine::Routine MusicController::CrossFadeRoutine(const AudioClipCrossFade* entry,
                                                  CrossFadeType crossFadeType, float duration) {
    engine::AudioSource& main = *_mainAudioSource;
    engine::AudioSource& crossFade = *_crossFadeAudioSource;
    // A second source that is still playing means a seamless fade was cut short; the new fade then
    // starts from that source's volume.
    const float from = crossFade.isPlaying() ? crossFade.volume : main.volume;
    const float to = entry->volume();
    float t = 0.0f;
    if (main.clip && !main.isPlaying()) main.Play();

    if (crossFadeType == CrossFadeType::Seamless) {
        crossFade.clip = entry->_clip;
        crossFade.SetVolume(0.0f);
        crossFade.Play();
        // The test uses `t` before the step, so even a duration of 0 makes one step, with `k` at
        // 1. With a duration of 0.1 the steps have `t` at 0.05, 0.1 and 0.15, giving `k` 0.5, 1
        // and, clamped, 1.
        while (t <= duration) {
            t += AudioLoopDeltaTime;
            const float k = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
            main.SetVolume(from * (1.0f - k));
            crossFade.SetVolume(to * k);
            co_await _audioLoopDeltaTimeCached;
        }
        // Hand the new clip over to the main source where it has got to, so the next fade
        // starts from one source again.
        engine::Ref<engine::AudioClip> clip = crossFade.clip;
        // Position and volume are read before Stop and before the clip is cleared, while the
        // source still holds them.
        const float position = crossFade.time();
        const float volume = crossFade.volume;
        crossFade.Stop();
        crossFade.clip = nullptr;
        main.clip = clip;
        if (!main.isPlaying()) main.Play();  // before the position: playing starts from 0
        main.SetTime(position);
        main.SetVolume(volume);
    } else if (crossFadeType == CrossFadeType::Sequential) {
        if (crossFade.isPlaying()) {
            crossFade.Stop();
            crossFade.clip = nullptr;
        }
        // Each direction gets half the duration: with 1 second, 0.5 out and 0.5 in.
        const float half = duration * 0.5f;
        const auto fraction = [half](float time) {
            return half > 0.0f ? std::clamp(time / half, 0.0f, 1.0f) : 1.0f;
        };
        // Nothing to fade out, so only the second half runs and the fade takes half the duration.
        if (!main.clip) {
            main.clip = entry->_clip;
            main.SetVolume(0.0f);
            main.Play();
        } else {
            while (t <= half) {
                t += AudioLoopDeltaTime;
                main.SetVolume(from * (1.0f - fraction(t)));
                co_await _audioLoopDeltaTimeCached;
            }
            main.Stop();
            main.clip = entry->_clip;
            // Silenced before Play, so the new clip is not heard at the old volume.
            main.SetVolume(0.0f);
            main.Play();
            t = 0.0f;
        }
        while (t <= half) {
            t += AudioLoopDeltaTime;
            main.SetVolume(to * fraction(t));
            co_await _audioLoopDeltaTimeCached;
        }
    } else {
        throw ArgumentOutOfRangeError("crossFadeType", static_cast<long long>(crossFadeType));
    }
    // Forgets its own handle, so isCrossFading turns false and a later CrossFadeToClip does not
    // stop a finished routine.
    _crossFadeRoutine = {};
    _crossFadeEnded = true;
}

}  // namespace game
