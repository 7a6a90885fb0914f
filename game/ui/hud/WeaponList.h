#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Toggle.h"

namespace game {

class CompoundGun;
class WeaponSelector;

/// The gunner display's list of the tower's weapon slots: one toggle per slot, made from the
/// item template under the content object the first frame after the weapon selector is given.
/// Turning an item on makes its slot the desired one. An item is usable when the mission allows
/// its primary or its secondary gun's type; it is hidden when not usable, or when fewer than
/// two primary gun families are allowed (nothing to choose). The item's child at index 1 is its
/// highlight, tinted while on.
class WeaponList : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WeaponList>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_content", &WeaponList::_content);
        f.Field("_itemTemplate", &WeaponList::_itemTemplate);
        f.Field("selectionTint", &WeaponList::selectionTint);
    }
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Toggle> _itemTemplate;
    engine::Color selectionTint{0.5f, 0.5f, 0.5f, 1.0f};

    WeaponSelector* weaponSelector() const { return _weaponSelector.get(); }
    /// Gives the list its slots; the items are made on the next frame.
    void SetWeaponSelector(WeaponSelector* selector);
    int itemCount() const { return static_cast<int>(_items.size()); }
    engine::Toggle* ItemToggle(int index) const;
    /// Repaints every item's highlight.
    void ItemToggled();

    void OnFrame() override;

private:
    void InstantiateItems();
    void OnItemInstantiated(engine::Toggle& toggle, CompoundGun& slot);

    engine::Ref<WeaponSelector> _weaponSelector;
    std::vector<engine::Ref<engine::Toggle>> _items;
    engine::Ref<engine::ToggleGroup> _toggleGroup;
    bool _built = false;
};

}  // namespace game
