#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"

namespace game {

/// The application controller's companion for the whole run, created as its child: it holds the
/// controller-connection question (hidden when the companion is created) and, among its
/// children, the interface's event system.
class GameControllerPersistent : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GameControllerPersistent>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_controllerConnectionConfirmationDialog",
                &GameControllerPersistent::_controllerConnectionConfirmationDialog);
    }
    [[nodiscard]] ControllerConnectionConfirmationDialog* controllerConnectionConfirmationDialog() const {
        return _controllerConnectionConfirmationDialog.get();
    }
    void OnCreate() override {
        if (auto* dialog = _controllerConnectionConfirmationDialog.get())
            dialog->gameObject().SetActive(false);
    }

private:
    engine::Ref<ControllerConnectionConfirmationDialog> _controllerConnectionConfirmationDialog;
};

}  // namespace game
