/*
 * Changes the clip of a single audio source through a small state machine, so one clip ends before
 * the next starts. Fade stores the next clip with its volume and loop flag, OnFrame lowers the
 * volume, SwitchToNextClip swaps the clip, and OnFrame raises the volume again. Enabling or
 * disabling the component also starts or stops the source.
 */
#include "game/shell/CrossFadingAudioSource.h"

namespace game {

void CrossFadingAudioSource::OnCreate() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Error("CrossFadingAudioSource: no AudioSource for 'audioSource'", &gameObject());
        SetEnabled(false);
        return;
    }
    audioSource->volume = 0.0f;
}

void CrossFadingAudioSource::OnEnable() {
    if (!audioSource) return;
    audioSource->SetEnabled(true);
    Play();
}

void CrossFadingAudioSource::OnDisable() {
    if (!audioSource) return;
    audioSource->SetEnabled(false);
    Stop();
}

void CrossFadingAudioSource::Play() {
    _fadeState = FadeState::FadingIn;
    if (audioSource) audioSource->Play();
}

void CrossFadingAudioSource::Stop() {
    if (audioSource) audioSource->Stop();
    _fadeState = FadeState::None;
}

void CrossFadingAudioSource::Fade(engine::AudioClip* clip, float volume, bool loop) {
    if (!clip || !audioSource || audioSource->clip.get() == clip) return;
    nextClip = clip;
    nextClipVolume = volume;
    nextClipLoop = loop;
    // During a running fade-out a further Fade only replaces the stored clip, so the latest
    // request wins.
    if (audioSource->isEnabledSelf() && audioSource->isPlaying())
        _fadeState = FadeState::FadingOut;
    else
        SwitchToNextClip();
}

void CrossFadingAudioSource::SwitchToNextClip() {
    audioSource->clip = nextClip;
    audioSource->loop = nextClipLoop;
    _fadeState = FadeState::FadingIn;
    // A disabled source just takes the clip; OnEnable starts it later.
    if (audioSource->isEnabledSelf()) audioSource->Play();
}

void CrossFadingAudioSource::OnFrame() {
    engine::AudioSource* source = audioSource.get();
    if (!source || !source->isEnabledSelf()) return;
    // Volumes are written as they come, not clamped to the target: the step may pass it.
    const float step = FadeSpeed * engine::Time::deltaTime();
    if (_fadeState == FadeState::FadingIn) {
        if (source->volume < nextClipVolume)
            source->volume += step;
        else
            _fadeState = FadeState::None;
    } else if (_fadeState == FadeState::FadingOut) {
        // With the default values a fade-out from 0.8 to 0.05 takes 0.75 / 0.05 = 15 seconds of
        // game time.
        if (source->volume > FadeOutThreshold)
            source->volume -= step;
        else
            SwitchToNextClip();
    }
}

}  // namespace game
