#pragma once

#include "engine/core/Engine.h"
#include "game/enemies/Waypoint.h"

namespace game {

/// Where one waypoint of a wave group lies along the group's path, filled when the wave
/// objective is created and read by the approach bars.
struct WaypointRuntimeInfo {
    engine::Ref<Waypoint> waypoint;
    float previousSegmentsLength = 0.0f;  ///< path length from the spawner up to the waypoint
    float segmentLength = 0.0f;           ///< length to the next waypoint; 0 for the last
};

}  // namespace game
