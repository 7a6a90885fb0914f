#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace game {

class RadialMenuItem;

/// A panel of item buttons (the base of the tower build menu): a click on an item's button runs
/// the overridable `OnItemClick`, which by default raises `onItemClick` with the item; `Show` and
/// `Hide` activate and deactivate the menu's object.
class RadialMenu : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RadialMenu>& f) {
        f.Base<engine::Behaviour>();
        f.Field("extentsMultiplier", &RadialMenu::extentsMultiplier).Min(0.0);
        f.Field("radialOffset", &RadialMenu::radialOffset);
    }
    float extentsMultiplier = 1.0f;  ///< layout setting; the items are placed in the scene
    float radialOffset = 0.0f;       ///< layout setting

    /// Raised with the clicked item; listeners are added in code.
    engine::Event<RadialMenuItem*> onItemClick;

    /// Every item on the menu's object and below, inactive ones included, in hierarchy order,
    /// gathered on first use and kept.
    const std::vector<engine::Ref<RadialMenuItem>>& menuItems() const;

    /// Before the first frame: each item's button click runs `OnItemClick` with the item.
    /// Overrides call the base first.
    virtual void OnStarted();
    virtual void OnItemClick(RadialMenuItem& item);
    virtual void Show();
    virtual void Hide();

    void OnStart() override { OnStarted(); }

private:
    mutable std::vector<engine::Ref<RadialMenuItem>> _menuItems;
    mutable bool _menuItemsGathered = false;
};

}  // namespace game
