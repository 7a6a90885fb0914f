#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/InputAction.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// One row of the controls page: an action (or one direction of an axis action) with what is
/// bound to it on the keyboard and mouse (shown only) and on the game controller (the value
/// button, which rebinds it). The page fills it.
class MapControlsItem : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MapControlsItem>& f) {
        f.Base<engine::Behaviour>();
        f.Field("richTextLabel", &MapControlsItem::richTextLabel);
        f.Field("richTextKeyboard", &MapControlsItem::richTextKeyboard);
        f.Field("buttonValue", &MapControlsItem::buttonValue);
        f.Field("buttonRichText", &MapControlsItem::buttonRichText);
    }
    // Editor-set.
    engine::Ref<engine::TextLabel> richTextLabel;     ///< the action's name
    engine::Ref<engine::TextLabel> richTextKeyboard;  ///< the keys and mouse buttons bound to it
    engine::Ref<engine::Button> buttonValue;          ///< the game controller's binding
    engine::Ref<engine::TextLabel> buttonRichText;    ///< that button's label

    // Set by the page.
    engine::ControllerMap* controllerMap = nullptr;  ///< the joystick map the row edits
    std::string action;
    engine::AxisRange actionRange = engine::AxisRange::Positive;
};

}  // namespace game
