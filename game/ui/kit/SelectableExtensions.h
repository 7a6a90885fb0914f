#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace game {

/// Neighbour searches that skip neighbours which cannot take focus.
class SelectableExtensions {
public:
    /// Exists, is active in the hierarchy, enabled and interactable.
    static bool ValidateSelectableForNavigation(const engine::Selectable* s);

    /// The base search's result; with explicit navigation, while that result cannot take focus
    /// its own search the same way is taken instead (so a neighbour that skips skips further).
    /// A neighbour met twice ends the search with a warning and no result (links in a circle
    /// of controls that cannot take focus).
    static engine::Selectable* FindSelectableOnUpEx(const engine::Selectable& s,
                                                    const std::function<engine::Selectable*()>& base);
    static engine::Selectable* FindSelectableOnDownEx(const engine::Selectable& s,
                                                      const std::function<engine::Selectable*()>& base);
    static engine::Selectable* FindSelectableOnLeftEx(const engine::Selectable& s,
                                                      const std::function<engine::Selectable*()>& base);
    static engine::Selectable* FindSelectableOnRightEx(const engine::Selectable& s,
                                                       const std::function<engine::Selectable*()>& base);
};

/// A selectable whose neighbour searches skip neighbours that cannot take focus.
class SelectableEx : public engine::Selectable {
public:
    static void Describe(engine::Fields<SelectableEx>& f) { f.Base<engine::Selectable>(); }
    engine::Selectable* FindSelectableOnUp() const override;
    engine::Selectable* FindSelectableOnDown() const override;
    engine::Selectable* FindSelectableOnLeft() const override;
    engine::Selectable* FindSelectableOnRight() const override;
};

/// A button whose neighbour searches skip neighbours that cannot take focus.
class ButtonEx : public engine::Button {
public:
    static void Describe(engine::Fields<ButtonEx>& f) { f.Base<engine::Button>(); }
    engine::Selectable* FindSelectableOnUp() const override;
    engine::Selectable* FindSelectableOnDown() const override;
    engine::Selectable* FindSelectableOnLeft() const override;
    engine::Selectable* FindSelectableOnRight() const override;
};

}  // namespace game
