#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The yes/no question whether to use a detected game controller. So far only the component
/// exists (the persistent companion holds it, hidden); the question comes with the controls.
class ControllerConnectionConfirmationDialog : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ControllerConnectionConfirmationDialog>& f) {
        f.Base<engine::Behaviour>();
    }
};

}  // namespace game
