#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A clip switcher for the sound source beside it: `Fade` fades the playing clip out (in game
/// time, down to `FadeOutThreshold`), then fades the next clip in to its volume at the same rate.
class CrossFadingAudioSource : public engine::Behaviour {
public:
    enum class FadeState { None = 0, FadingOut = 1, FadingIn = 2 };

    static void Describe(engine::Fields<CrossFadingAudioSource>& f) {
        f.Base<engine::Behaviour>();
        f.Field("FadeOutThreshold", &CrossFadingAudioSource::FadeOutThreshold).Min(0.0);
        f.Field("FadeSpeed", &CrossFadingAudioSource::FadeSpeed).Min(0.0);
    }

    float FadeOutThreshold = 0.05f;
    float FadeSpeed = 0.05f;  ///< volume per second of game time

    /// Switches to `clip` (ignored when missing or already on the source): a playing source
    /// fades out first, any other switches at once.
    void Fade(engine::AudioClip* clip, float volume, bool loop);
    void Play();
    void Stop();

    [[nodiscard]] engine::AudioClip* Clip() const { return audioSource ? audioSource->clip.get() : nullptr; }
    [[nodiscard]] bool IsPlaying() const { return audioSource && audioSource->isPlaying(); }
    [[nodiscard]] bool Loop() const { return audioSource && audioSource->loop; }
    [[nodiscard]] float Volume() const { return audioSource ? audioSource->volume : 0.0f; }
    [[nodiscard]] FadeState fadeState() const { return _fadeState; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void SwitchToNextClip();

    engine::Ref<engine::AudioSource> audioSource;
    FadeState _fadeState = FadeState::None;
    engine::Ref<engine::AudioClip> nextClip;
    bool nextClipLoop = false;
    float nextClipVolume = 0.0f;
};

}  // namespace game
