#pragma once

#include "engine/core/Component.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// An animation clip as content: its length. Headless nothing is animated; the game reads the
/// length to time what the clip shows.
class AnimationClip : public Asset {
public:
    static void Describe(Fields<AnimationClip>& f) { f.Field("length", &AnimationClip::length).Min(0.0); }
    float length = 0.0f;  ///< seconds
};

/// Plays a clip on its object (headless: only the clip is kept, for its length).
class Animation : public Behaviour {
public:
    static void Describe(Fields<Animation>& f) {
        f.Base<Behaviour>();
        f.Field("clip", &Animation::clip);
    }
    Ref<AnimationClip> clip;  ///< the default clip, or none
};

}  // namespace engine
