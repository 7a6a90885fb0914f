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
    if (!clip || !isActiveAndEnabled()) return;
    _playing = true;
    _paused = false;
    _time = 0.0f;
    AudioSystem::Current().Register(*this);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
    if (_system) _system->Unregister(*this);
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
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float realSeconds, bool listenerPaused) {
    if (!_playing || _paused || (listenerPaused && !ignoreListenerPause)) return;
    AudioClip* c = clip.get();
    if (!c) {
        Stop();
        return;
    }
    _time += realSeconds * std::fabs(pitch);
    if (_time < c->length) return;
    if (loop && c->length > 0.0f) {
        _time = std::fmod(_time, c->length);
    } else {
        Stop();
    }
}

}  // namespace engine
