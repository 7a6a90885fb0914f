/*
 * Drives an audio source from the fade parameter. The volume found at creation counts as the full
 * level, and each fade step scales it.
 */
#include "game/shell/foundation/FadeInOutAudioSource.h"

namespace game {

void FadeInOutAudioSource::OnCreate() {
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("FadeInOutAudioSource: '_audioSource' not found: the object has no audio source",
                           &gameObject());
        SetEnabled(false);
        return;
    }
    _audioSource = source;
    source->playOnAwake = true;  // enabling the source starts it
    source->SetEnabled(false);
    _startVolume = source->volume;
}

void FadeInOutAudioSource::FadeIn(bool forceRestart) {
    FadeInOutBase::FadeIn(forceRestart);
    // The base call has already run a first step, so the source starts at the faded volume (0 for
    // a new fade of positive duration) instead of at full level.
    if (engine::AudioSource* source = _audioSource.get()) source->SetEnabled(true);
}

void FadeInOutAudioSource::Lerp(float t) {
    if (engine::AudioSource* source = _audioSource.get()) source->volume = _startVolume * t;
}

void FadeInOutAudioSource::OnFaded(FadeDirection direction) {
    if (direction != FadeDirection::Out) return;
    if (engine::AudioSource* source = _audioSource.get()) source->SetEnabled(false);
}

}  // namespace game
