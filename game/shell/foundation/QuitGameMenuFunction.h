#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/platform/Application.h"

namespace game {

/// Bound to a menu button: asks the platform to quit the game.
class QuitGameMenuFunction : public engine::Behaviour {
public:
    static void Methods(engine::MethodTable<QuitGameMenuFunction>& m) {
        m.Method("Quit", &QuitGameMenuFunction::Quit);
    }
    void Quit() { engine::Application::Quit(); }
};

}  // namespace game
