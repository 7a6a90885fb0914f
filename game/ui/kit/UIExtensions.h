#pragma once

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/shell/foundation/Errors.h"

namespace game {

/// Setting a control's value with or without its change event. The toolkit's own
/// set-without-notify serves, so there is no failure path.
class UIExtensions {
public:
    /// A null toggle throws `ArgumentNullError` on "toggle".
    static void Set(engine::Toggle* toggle, bool value, bool sendCallback) {
        if (!toggle) throw ArgumentNullError("toggle");
        if (sendCallback)
            toggle->SetIsOn(value);
        else
            toggle->SetIsOnWithoutNotify(value);
    }
    /// A null slider throws `ArgumentNullError` on "slider".
    static void Set(engine::Slider* slider, float input, bool sendCallback) {
        if (!slider) throw ArgumentNullError("slider");
        if (sendCallback)
            slider->SetValue(input);
        else
            slider->SetValueWithoutNotify(input);
    }
};

}  // namespace game
