/*
 * Tracks playback with timers and counters only; no samples are read here. The play calls set that
 * state and register the source with the current world's audio system, which then calls Advance
 * once per frame. Stop, or Advance once nothing is left to sound, takes the source off again. A
 * source that is not registered stands still, so each start has to register it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
    if (_system) _system->Unregister(*this);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip || !isActiveAndEnabled()) return;
    _playing = true;
    _paused = false;
    _time = 0.0f;
    ++_playCount;
    _delayLeft = delay > 0.0f ? delay : 0.0f;
    AudioSystem::Current().Register(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    ++_oneShotCount;
    _lastOneShot = oneShot;
    _lastOneShotVolumeScale = volumeScale;
    // One timer covers all running one-shots by keeping the longest: with 0.5 s left, a 2 s clip
    // raises it to 2, while a 0.2 s clip leaves it at 0.5.
    _oneShotLeft = std::max(_oneShotLeft, oneShot->length);
    AudioSystem::Current().Register(*this);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
    _delayLeft = 0.0f;
    _oneShotLeft = 0.0f;
    if (_system) _system->Unregister(*this);
}

void AudioSource::StopIfSilent() {
    // The clip and the one-shots end independently, so the source leaves the system only when both
    // are done.
    if (!_playing && _oneShotLeft <= 0.0f && _system) _system->Unregister(*this);
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length : 0.0f;
    _time = std::clamp(seconds, 0.0f, length);
    ++_seekCount;
}

float AudioSource::mixerGain() const {
    const AudioMixer* mixer = outputAudioMixer.get();
    float decibels = 0.0f;
    if (!mixer || outputVolumeParameter.empty() || !mixer->GetFloat(outputVolumeParameter, decibels))
        return 1.0f;
    // The floor counts as true silence; the formula below would still give 0.0001 at -80 dB.
    if (decibels <= AudioMixer::MinimumDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioSource::RolloffGain(float distance) const {
    if (rolloffMode == AudioRolloffMode::Custom) {
        if (customRolloffCurve.keys.empty()) return 1.0f;
        const float reach = maxDistance > 0.0f ? distance / maxDistance : 1.0f;
        return std::clamp(customRolloffCurve.Evaluate(std::clamp(reach, 0.0f, 1.0f)), 0.0f, 1.0f);
    }
    // These lower bounds keep both divisors above zero and hi at or above lo, which std::clamp
    // requires.
    const float lo = std::max(minDistance, 1e-3f), hi = std::max(maxDistance, lo);
    if (rolloffMode == AudioRolloffMode::Linear)
        return std::clamp(1.0f - (distance - lo) / std::max(hi - lo, 1e-3f), 0.0f, 1.0f);
    // With distances 1 and 500, a listener at 4 m hears 1 / 4 = 0.25, and beyond 500 m the gain
    // stays at 0.002.
    return lo / std::clamp(distance, lo, hi);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float realSeconds, bool listenerPaused) {
    if (_paused || (listenerPaused && !ignoreListenerPause)) return;
    if (_oneShotLeft > 0.0f) _oneShotLeft = std::max(0.0f, _oneShotLeft - realSeconds * std::fabs(pitch));
    if (_playing) {
        float seconds = realSeconds;
        if (_delayLeft > 0.0f) {
            // The delay uses up only its share of the frame: with 0.01 s left in a 0.03 s frame,
            // the clip still advances by 0.02 s.
            const float waited = std::min(_delayLeft, seconds);
            _delayLeft -= waited;
            seconds -= waited;
        }
        AudioClip* c = clip.get();
        if (!c) {
            _playing = false;
        } else if (_delayLeft <= 0.0f) {
            _time += seconds * std::fabs(pitch);
            if (_time >= c->length) {
                if (loop && c->length > 0.0f) {
                    // Keeping the remainder holds the loop in time: a 1.5 s clip that reaches 1.6
                    // goes on from 0.1.
                    _time = std::fmod(_time, c->length);
                } else {
                    _playing = false;
                    _time = 0.0f;
                }
            }
        }
    }
    StopIfSilent();
}

}  // namespace engine
