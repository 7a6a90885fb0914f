#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The slow motion of the time controller: how long it lasts and how it bends the time scale.
class TimeControllerConfig : public engine::Asset {
public:
    static void Describe(engine::Fields<TimeControllerConfig>& f) {
        f.Field("duration", &TimeControllerConfig::duration).Min(0.0);
        f.Field("curve", &TimeControllerConfig::curve);
        f.Field("enterSlowMotionOnMultiKillSize", &TimeControllerConfig::enterSlowMotionOnMultiKillSize);
        f.Field("enterSlowMotionOnMultiKillProbability",
                &TimeControllerConfig::enterSlowMotionOnMultiKillProbability)
            .Min(0.0)
            .Max(1.0);
    }
    float duration = 3.0f;  ///< seconds of real time
    /// Multiplier of the start time scale over 0..1 of the duration: down to 0 at the middle and back.
    engine::AnimationCurve curve{
        {0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    int enterSlowMotionOnMultiKillSize = 3;              ///< read by nothing
    float enterSlowMotionOnMultiKillProbability = 0.7f;  ///< read by nothing
};

}  // namespace game
