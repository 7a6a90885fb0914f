#pragma once

#include "engine/routines/Routine.h"

namespace game {

/// Shared wait instructions for timed routines. A wait instruction holds no state of its own
/// routine, so one instance serves every routine: `co_await Wait::ForSeconds1;`.
class Wait {
public:
    /// The end of the current frame, after rendering.
    static inline engine::WaitForEndOfFrame ForEndOfFrame{};
    /// The next physics step.
    static inline engine::WaitForFixedUpdate ForPhysicsStep{};
    /// Seconds of game (scaled) time.
    static inline engine::WaitForSeconds ForSecondHalf{0.5f};
    static inline engine::WaitForSeconds ForSeconds1{1.0f};
    static inline engine::WaitForSeconds ForSeconds2{2.0f};
    static inline engine::WaitForSeconds ForSeconds3{3.0f};
};

}  // namespace game
