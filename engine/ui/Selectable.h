#pragma once

#include "engine/core/Component.h"
#include "engine/serialize/Fields.h"

namespace engine {

class Selectable;

/// How focus moves away from a control by keys or gamepad.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    friend void DescribeEnum(EnumValues<Mode>& e) {
        e.Value("None", Mode::None)
            .Value("Horizontal", Mode::Horizontal)
            .Value("Vertical", Mode::Vertical)
            .Value("Automatic", Mode::Automatic)
            .Value("Explicit", Mode::Explicit);
    }
    static void Describe(Fields<Navigation>& f) {
        f.Field("mode", &Navigation::mode);
        f.Field("selectOnUp", &Navigation::selectOnUp);
        f.Field("selectOnDown", &Navigation::selectOnDown);
        f.Field("selectOnLeft", &Navigation::selectOnLeft);
        f.Field("selectOnRight", &Navigation::selectOnRight);
    }
    Mode mode = Mode::Automatic;
    /// The neighbours, followed in `Explicit` mode; empty: no move that way.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

/// A control that can take focus and be switched off for input (`interactable`).
class Selectable : public Behaviour {
public:
    static void Describe(Fields<Selectable>& f) {
        f.Base<Behaviour>();
        f.Field("interactable", &Selectable::interactable);
        f.Field("navigation", &Selectable::navigation);
    }
    bool interactable = true;
    Navigation navigation;
};

}  // namespace engine
