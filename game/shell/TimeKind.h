#pragma once

namespace game {

/// Which clock a timed component follows: game time (stops while paused, follows the time
/// scale) or real time (keeps running: menus, notifications, loading).
enum class TimeKind { Scaled = 0, Unscaled = 1 };

}  // namespace game
