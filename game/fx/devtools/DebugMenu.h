#pragma once

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/serialize/Fields.h"

namespace game {

/// An immediate-mode menu: one button per quality level and two screen resolutions, the active
/// choice drawn toggled. The quality levels ("Low", "Medium", "High") are the options'
/// post-processing (Off, Low, High) that the camera effects read each frame. F1 shows and hides
/// it.
class DebugMenu : public engine::Behaviour, public engine::GuiDrawer {
public:
    static void Describe(engine::Fields<DebugMenu>& f) {
        f.Base<engine::Behaviour>();
        f.Field("showGui", &DebugMenu::showGui);
    }
    bool showGui = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnGUI(engine::Gui& gui) override;
};

}  // namespace game
