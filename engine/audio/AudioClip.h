#pragma once

#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// A sound asset. Headless there are no samples: only the length, which is what playback
/// needs to know when a sound ends. Loaded as a configuration asset
/// ({"type": "AudioClip", "fields": {"length": 1.5}}) or made by code; sources keep a `Ref`.
class AudioClip : public Asset {
public:
    static void Describe(Fields<AudioClip>& f) { f.Field("length", &AudioClip::length).Min(0.0); }

    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) {
        name = std::move(clipName);
    }

    float length = 0.0f;  ///< seconds at pitch 1
};

}  // namespace engine
