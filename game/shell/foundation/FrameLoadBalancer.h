#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace game {

/// An object whose expensive update is spread over frames by a `FrameLoadBalancer`.
class IFrameLoadBalancerTarget {
public:
    virtual ~IFrameLoadBalancerTarget() = default;
    /// The expensive update; runs only on the owner's slot frames.
    virtual void BalancedUpdate() = 0;
};

/// Spreads one expensive per-object update of many objects of type T over `frameSpan` frames.
/// Each balancer takes a slot from one counter per T (0, 1, ..., span - 1, 0, ... in the order
/// they are made, for the whole run) and runs its target's `BalancedUpdate` only on frames
/// whose count modulo the span equals its slot. All balancers of one T use the same span.
/// A plain object held by its owner, whose per-frame hook calls `Update`.
template <typename T>
class FrameLoadBalancer {
public:
    /// The slot the next balancer of T receives. Never reset by the game; tests may set it.
    static inline int Current = 0;

    /// A span below 1 is a programming error: it is logged and 1 is used, so every frame is a
    /// slot frame instead of a division by zero.
    FrameLoadBalancer(IFrameLoadBalancerTarget* target, int frameSpan)
        : _target(target), _frameSpan(frameSpan) {
        if (_frameSpan < 1) {
            engine::Log::Error("FrameLoadBalancer: frame span " + std::to_string(frameSpan) +
                               " is below 1; using 1.");
            _frameSpan = 1;
        }
        _timeToUpdate = CalculateTimeToUpdate(_frameSpan);
    }

    int frameSpan() const { return _frameSpan; }
    int slot() const { return _timeToUpdate; }

    /// Called by the owner once per frame.
    void Update() {
        if (engine::Time::frameCount() % _frameSpan == _timeToUpdate && _target) _target->BalancedUpdate();
    }

private:
    static int CalculateTimeToUpdate(int period) {
        const int slot = Current % period;  // a counter left by another span still yields a slot in range
        Current = (slot + 1) % period;
        return slot;
    }

    IFrameLoadBalancerTarget* _target;
    int _frameSpan;
    int _timeToUpdate;
};

}  // namespace game
