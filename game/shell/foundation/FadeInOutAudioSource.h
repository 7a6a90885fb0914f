#pragma once

#include "engine/serialize/Fields.h"

#include "engine/audio/AudioSource.h"
#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// Fades a sound's volume in game time: fading in starts the sound, a finished fade out stops
/// it.
class FadeInOutAudioSource : public FadeInOutBase {
public:
    static void Describe(engine::Fields<FadeInOutAudioSource>& f) { f.Base<FadeInOutBase>(); }
    static void Methods(engine::MethodTable<FadeInOutAudioSource>& m) { m.Base<FadeInOutBase>(); }
    TimeKind timeKind() const override { return TimeKind::Scaled; }
    void OnCreate() override;
    void FadeIn(bool forceRestart = false) override;

protected:
    void Lerp(float t) override;
    void OnFaded(FadeDirection direction) override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _startVolume = 1.0f;
};

}  // namespace game
