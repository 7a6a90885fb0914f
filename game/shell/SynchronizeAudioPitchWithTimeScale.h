#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Keeps the pitch of the sound source beside it at the time scale times `baseValue`, so a
/// slow motion slows the sound too (and the Doppler effect is off).
class SynchronizeAudioPitchWithTimeScale : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SynchronizeAudioPitchWithTimeScale>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_baseValue", &SynchronizeAudioPitchWithTimeScale::_baseValue);
    }
    [[nodiscard]] float baseValue() const { return _baseValue; }
    /// Applies the new pitch at once.
    void SetBaseValue(float value) {
        _baseValue = value;
        Apply();
    }

    void OnCreate() override {
        _audioSource = gameObject().GetComponent<engine::AudioSource>();
        if (!_audioSource) {
            engine::Log::Error("SynchronizeAudioPitchWithTimeScale: no AudioSource for '_audioSource'",
                               &gameObject());
            SetEnabled(false);
            return;
        }
        _audioSource->dopplerLevel = 0.0f;
    }
    void OnFrame() override { Apply(); }

private:
    void Apply() {
        if (engine::AudioSource* source = _audioSource.get())
            source->pitch = engine::Time::timeScale() * _baseValue;
    }
    engine::Ref<engine::AudioSource> _audioSource;
    float _baseValue = 1.0f;
};

}  // namespace game
