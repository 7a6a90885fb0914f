#pragma once

#include "engine/ui/UIInputModule.h"

namespace game {

/// The interface input module whose virtual mouse is player 0's pointer: the one under the
/// application controller's persistent companion (inactive children included); a scene run
/// alone, without the companion, gets the current event system's. None when neither exists.
engine::UIInputModule* FindPlayerInputModule();

}  // namespace game
