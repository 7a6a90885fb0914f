#pragma once

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace game {

/// Bound to a menu button: asks the platform to quit the game.
class QuitGameMenuFunction : public engine::Behaviour {
public:
    void Quit() { engine::Application::Quit(); }
};

}  // namespace game
