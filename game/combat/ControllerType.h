#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// Who drives an ability or a weapon slot: the slot itself picking targets, the player in the
/// gunner view, or the strategic view turning the player's tower toward the coming wave.
enum class ControllerType { AI = 0, Player = 1, LookAtAnimation = 2 };

inline void DescribeEnum(engine::EnumValues<ControllerType>& e) {
    e.Value("AI", ControllerType::AI)
        .Value("Player", ControllerType::Player)
        .Value("LookAtAnimation", ControllerType::LookAtAnimation);
}

}  // namespace game
