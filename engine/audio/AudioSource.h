#pragma once

#include <cstdint>
#include <string>

#include "engine/serialize/Fields.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class AudioSystem;

/// How a 3D source fades with distance: as min / distance (`Logarithmic`), in a straight line
/// from 1 at `minDistance` to 0 at `maxDistance` (`Linear`), or by the source's
/// `customRolloffCurve` over distance / `maxDistance` (`Custom`).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
inline void DescribeEnum(EnumValues<AudioRolloffMode>& e) {
    e.Value("Logarithmic", AudioRolloffMode::Logarithmic)
        .Value("Linear", AudioRolloffMode::Linear)
        .Value("Custom", AudioRolloffMode::Custom);
}

/// A sound player. Headless playback advances with the real clock at the start of every frame
/// (sound is not slowed by the time scale; only `pitch` changes its speed): a clip that is not
/// looped stops once its length has played at |pitch|. While the listener is paused
/// (`AudioListener::SetPause`) the playback position stands still unless the source
/// `ignoreListenerPause`; `isPlaying` stays true then, as it does for a sound that is merely
/// held by the listener. `Pause` holds the source itself and makes `isPlaying` false until
/// `UnPause`.
///
/// `PlayOneShot` plays a clip beside the source's own, at the same pitch, without touching
/// `clip` or `time`; `isPlaying` is true while one of them still sounds. `PlayDelayed` is `Play`
/// after a wait of real seconds; `isPlaying` is true while it waits.
///
/// Disabling the source (or deactivating its object) stops it; enabling it plays it when
/// `playOnAwake` is set.
///
/// A presenter's mixer plays the clip's samples while the source plays: from the source's
/// position when it starts, at |pitch| (resampled), at `volume` times the listener's volume;
/// with `spatialBlend` above 0 it fades with the distance from the enabled `AudioListener`
/// (see `AudioRolloffMode`) and pans to the side it is on, blended by `spatialBlend`.
///
/// A source routed to a mixer (`outputAudioMixer` and its exposed `outputVolumeParameter`,
/// e.g. "MusicVol") is also scaled by that parameter's decibels (`mixerGain`), read afresh
/// every frame, so a volume option follows at once.
class AudioSource : public Behaviour {
public:
    static void Describe(Fields<AudioSource>& f) {
        f.Base<Behaviour>();
        f.Field("clip", &AudioSource::clip);
        f.Field("volume", &AudioSource::volume).Min(0.0).Max(1.0);
        f.Field("pitch", &AudioSource::pitch);
        f.Field("loop", &AudioSource::loop);
        f.Field("playOnAwake", &AudioSource::playOnAwake);
        f.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
        f.Field("mute", &AudioSource::mute);
        f.Field("dopplerLevel", &AudioSource::dopplerLevel).Min(0.0).Max(5.0);
        f.Field("spatialBlend", &AudioSource::spatialBlend).Min(0.0).Max(1.0);
        f.Field("minDistance", &AudioSource::minDistance).Min(0.0);
        f.Field("maxDistance", &AudioSource::maxDistance).Min(0.0);
        f.Field("rolloffMode", &AudioSource::rolloffMode);
        f.Field("customRolloffCurve", &AudioSource::customRolloffCurve);
        f.Field("outputAudioMixer", &AudioSource::outputAudioMixer);
        f.Field("outputVolumeParameter", &AudioSource::outputVolumeParameter);
    }
    AudioSource() = default;
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;  ///< 0..1; see `SetVolume`
    float pitch = 1.0f;   ///< playback speed factor; 0 holds the position
    bool loop = false;
    bool playOnAwake = true;  ///< play whenever the source becomes enabled
    bool ignoreListenerPause = false;
    bool mute = false;
    float dopplerLevel = 1.0f;   ///< 0..5; headless it is stored only
    float spatialBlend = 0.0f;   ///< 0: 2D (no fading, no panning) .. 1: fully 3D
    float minDistance = 1.0f;    ///< metres: full volume within
    float maxDistance = 500.0f;  ///< metres: the linear roll-off reaches 0; the logarithmic one stops fading
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// The `Custom` roll-off: volume 0..1 over distance / `maxDistance`, read in 0..1 (farther
    /// away holds the value at 1). A curve without keys does not fade.
    AnimationCurve customRolloffCurve;
    Ref<AudioMixer> outputAudioMixer;   ///< none: heard at its own volume
    std::string outputVolumeParameter;  ///< the mixer's exposed decibel parameter it follows

    /// The linear gain of the mixer parameter the source follows: 10^(dB / 20), 1 without a
    /// mixer or parameter, and 0 at the mixer's -80 dB floor.
    float mixerGain() const;

    void SetVolume(float v);

    /// The roll-off's gain, 0..1, at `distance` metres from the listener (see `rolloffMode`).
    float RolloffGain(float distance) const;

    /// Starts the clip from the beginning (restarts a playing one). Without a clip, or on a
    /// source that is not active and enabled, nothing plays.
    void Play();
    /// Starts the clip after `delay` seconds of real time (0 or less: now).
    void PlayDelayed(float delay);
    /// Plays `oneShot` once over whatever plays, at `volumeScale` times the source's volume;
    /// nothing without a clip or off an active, enabled source.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    /// Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();

    /// Playing (or waiting to, or sounding a one-shot) and not paused by `Pause`.
    bool isPlaying() const { return (_playing || _oneShotLeft > 0.0f) && !_paused; }
    /// Seconds of real time until a delayed start; 0 when none waits.
    float delayLeft() const { return _delayLeft; }
    /// One-shots played since creation (headless there is nothing else to hear).
    int oneShotCount() const { return _oneShotCount; }
    AudioClip* lastOneShot() const { return _lastOneShot.get(); }
    /// Held by `Pause`.
    bool isPaused() const { return _playing && _paused; }
    /// The clip itself is sounding: played, not paused, past any delay (one-shots aside).
    bool isClipSounding() const { return _playing && !_paused && _delayLeft <= 0.0f; }
    /// Seconds of the latest one-shot still to sound; 0 when none is.
    float oneShotLeft() const { return _oneShotLeft; }
    /// Counts the calls of `Play` that started the clip, so a mixer can tell a restart.
    uint32_t playCount() const { return _playCount; }
    float lastOneShotVolumeScale() const { return _lastOneShotVolumeScale; }
    /// Playback position in seconds of the clip.
    float time() const { return _time; }
    void SetTime(float seconds);
    /// Counts the calls of `SetTime`, so a mixer can tell a jump of a playing source.
    uint32_t seekCount() const { return _seekCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    /// Advances the position by `realSeconds` (called by the audio system once per frame).
    void Advance(float realSeconds, bool listenerPaused);

    void StopIfSilent();

    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _oneShotLeft = 0.0f;  // seconds of clip the longest running one-shot has left
    int _oneShotCount = 0;
    Ref<AudioClip> _lastOneShot;
    uint32_t _playCount = 0;
    uint32_t _seekCount = 0;
    float _lastOneShotVolumeScale = 1.0f;
    AudioSystem* _system = nullptr;
    int _systemSlot = -1;
};

}  // namespace engine
