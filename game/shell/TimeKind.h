#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// Which clock a timed component follows: game time (stops while paused, follows the time
/// scale) or real time (keeps running: menus, notifications, loading).
enum class TimeKind { Scaled = 0, Unscaled = 1 };

inline void DescribeEnum(engine::EnumValues<TimeKind>& e) {
    e.Value("Scaled", TimeKind::Scaled).Value("Unscaled", TimeKind::Unscaled);
}

}  // namespace game
