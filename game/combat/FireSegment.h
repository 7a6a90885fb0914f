#pragma once

#include <span>

#include "engine/serialize/Fields.h"

namespace game {

/// One shot of a salvo: its delay after the previous shot and the muzzle it leaves from.
struct FireSegment {
    static void Describe(engine::Fields<FireSegment>& f) {
        f.Field("_delay", &FireSegment::_delay).Min(0.0);
        f.Field("_barrelIndex", &FireSegment::_barrelIndex);
    }
    FireSegment() = default;
    FireSegment(float delay, int barrelIndex) : _delay(delay), _barrelIndex(barrelIndex) {}

    float delay() const { return _delay; }
    int barrelIndex() const { return _barrelIndex; }

    float _delay = 0.0f;      ///< seconds after the previous segment's shot
    int _barrelIndex = 0;     ///< index into the ability's barrels
    float totalDelay = 0.0f;  ///< seconds from the start of the salvo (computed)

    /// Sets each segment's `totalDelay` to the running sum of the delays up to it; returns the sum.
    static float InitializeTotalDelays(std::span<FireSegment> segments) {
        float sum = 0.0f;
        for (FireSegment& s : segments) {
            sum += s._delay;
            s.totalDelay = sum;
        }
        return sum;
    }
};

}  // namespace game
