#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Shows a piece of interface (controller hints) only while a usable game controller is
/// connected, or only while none is (`_invert`): one object switched on and off, or a list of
/// graphics enabled and disabled. Looks every 30th frame and touches objects only on a change.
class GuiVisibilityFromJoystickState : public engine::Behaviour {
public:
    enum class Mode { ObjectActive = 0, GraphicEnabled = 1 };
    friend void DescribeEnum(engine::EnumValues<Mode>& e) {
        e.Value("ObjectActive", Mode::ObjectActive).Value("GraphicEnabled", Mode::GraphicEnabled);
    }
    static void Describe(engine::Fields<GuiVisibilityFromJoystickState>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_mode", &GuiVisibilityFromJoystickState::_mode);
        f.Field("_uiObject", &GuiVisibilityFromJoystickState::_uiObject);
        f.Field("_uiGraphics", &GuiVisibilityFromJoystickState::_uiGraphics);
        f.Field("_invert", &GuiVisibilityFromJoystickState::_invert);
    }
    Mode _mode = Mode::GraphicEnabled;
    engine::Ref<engine::GameObject> _uiObject;
    std::vector<engine::Ref<engine::Graphic>> _uiGraphics;
    bool _invert = false;

    void RefreshVisibility(bool visible);

    void OnCreate() override;
    void OnEnable() override { Look(); }
    void OnFrame() override { Look(); }

private:
    void Look();
    std::optional<bool> _lastVisibleState;
};

}  // namespace game
