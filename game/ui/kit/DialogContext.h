#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Marks a panel as an overlay dialog: while it is enabled it stands in the application
/// controller's overlay-dialog list, whose top entry decides whose input counts.
class DialogContext : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DialogContext>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_nonSelectable", &DialogContext::_nonSelectable);
    }
    /// While this dialog is on top, the controller layer clears gamepad focus.
    [[nodiscard]] bool nonSelectable() const { return _nonSelectable; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _nonSelectable = false;
};

}  // namespace game
