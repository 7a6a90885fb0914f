/*
 * Gathers the item buttons below the menu and routes their clicks through the virtual
 * `OnItemClick`, so a derived menu can replace the reaction without hooking buttons itself.
 */
#include "game/ui/kit/RadialMenu.h"

#include "engine/ui/Button.h"
#include "game/ui/kit/RadialMenuItem.h"

namespace game {

const std::vector<engine::Ref<RadialMenuItem>>& RadialMenu::menuItems() const {
    // A separate flag, not an empty list, marks the search as done; items added later are not
    // picked up.
    if (!_menuItemsGathered) {
        for (RadialMenuItem* item : gameObject().GetComponentsInChildren<RadialMenuItem>(true))
            _menuItems.emplace_back(item);
        _menuItemsGathered = true;
    }
    return _menuItems;
}

void RadialMenu::OnStarted() {
    for (const auto& entry : menuItems()) {
        RadialMenuItem* item = entry.get();
        engine::Button* button = item ? item->button() : nullptr;
        if (!button) continue;
        engine::Ref<RadialMenuItem> kept = item;
        button->onClick.AddListener([this, kept] {
            // The reference is read again at click time, and a null one raises nothing.
            if (RadialMenuItem* clicked = kept.get()) OnItemClick(*clicked);
        });
    }
}

void RadialMenu::OnItemClick(RadialMenuItem& item) { onItemClick.Invoke(&item); }

void RadialMenu::Show() { gameObject().SetActive(true); }

void RadialMenu::Hide() { gameObject().SetActive(false); }

}  // namespace game
