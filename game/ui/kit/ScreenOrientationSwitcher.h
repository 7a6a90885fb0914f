#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Toggle.h"

namespace game {

/// Turns the screen to landscape left while its toggle is on, landscape right while off.
class ScreenOrientationSwitcher : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenOrientationSwitcher>& f) { f.Base<engine::Behaviour>(); }

    void OnCreate() override { _toggle = gameObject().GetComponent<engine::Toggle>(); }
    void OnFrame() override {
        if (!_toggle) return;
        const auto wanted = _toggle->isOn() ? engine::ScreenOrientation::LandscapeLeft
                                            : engine::ScreenOrientation::LandscapeRight;
        if (engine::Screen::orientation() != wanted) engine::Screen::SetOrientation(wanted);
    }

private:
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace game
