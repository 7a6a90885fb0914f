#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The recoil of one shot: a backward offset along the part's local -Z over time.
struct KickbackConfiguration {
    static void Describe(engine::Fields<KickbackConfiguration>& f) {
        f.Field("_animationCurve", &KickbackConfiguration::_animationCurve);
        f.Field("_duration", &KickbackConfiguration::_duration);
        f.Field("_length", &KickbackConfiguration::_length);
    }
    engine::AnimationCurve _animationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    float _duration = 1.0f;  ///< seconds
    float _length = 0.5f;    ///< world units, the largest backward offset

    const engine::AnimationCurve& animationCurve() const { return _animationCurve; }
    float duration() const { return _duration; }
    float length() const { return _length; }
};

}  // namespace game
