#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

/// A sound asset. Headless there are no samples: only the length, which is what playback
/// needs to know when a sound ends. Owned by whoever loads it (the asset store, a test);
/// sources keep a `Ref` to it.
class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) {
        name = std::move(clipName);
    }

    float length = 0.0f;  ///< seconds at pitch 1
};

}  // namespace engine
