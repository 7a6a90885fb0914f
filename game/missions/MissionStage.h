#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// The two alternating stages of a mission: deploying towers in the strategic view, and the
/// wave fought from the gunner view.
enum class MissionStage { Preparation = 0, Conflict = 1 };

inline void DescribeEnum(engine::EnumValues<MissionStage>& e) {
    e.Value("Preparation", MissionStage::Preparation).Value("Conflict", MissionStage::Conflict);
}

/// A mission's outcome.
enum class MissionState { Unresolved = 0, Defeat = 1, Victory = 2 };

inline void DescribeEnum(engine::EnumValues<MissionState>& e) {
    e.Value("Unresolved", MissionState::Unresolved)
        .Value("Defeat", MissionState::Defeat)
        .Value("Victory", MissionState::Victory);
}

}  // namespace game
