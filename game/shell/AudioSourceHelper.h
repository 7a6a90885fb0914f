#pragma once

#include "engine/audio/AudioSource.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"

namespace game {

class AudioSourceHelper {
public:
    /// The one way to set a sound's pitch: a source that follows the time scale takes it as its
    /// base value (pitch × time scale at once, and kept in step); any other source directly.
    static void SetPitch(engine::AudioSource& source, float pitch) {
        if (auto* sync = source.gameObject().GetComponent<SynchronizeAudioPitchWithTimeScale>())
            sync->SetBaseValue(pitch);
        else
            source.pitch = pitch;
    }
};

}  // namespace game
