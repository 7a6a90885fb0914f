#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Toggle.h"
#include "game/ui/kit/ItemListBase.h"

namespace game {

class CompoundGun;
class WeaponSelector;

/// The gunner display's list of the tower's weapon slots: one toggle per slot, made when the
/// list first runs after the weapon selector is given (again when a new selector is given).
/// Turning an item on makes its slot the desired one. An item is usable when the mission allows
/// its primary or its secondary gun's type; it is hidden when not usable, or when fewer than
/// two primary gun families are allowed (nothing to choose). The item's child at index 1 is its
/// highlight, tinted while on; the child after the toggle's target graphic shows the slot's icon.
class WeaponList : public ToggleList {
public:
    static void Describe(engine::Fields<WeaponList>& f) {
        f.Base<ToggleList>();
        f.Field("selectionTint", &WeaponList::selectionTint);
    }
    engine::Color selectionTint{0.5f, 0.5f, 0.5f, 1.0f};

    WeaponSelector* weaponSelector() const { return _weaponSelector.get(); }
    /// Gives the list its slots; an initialised list makes its items again.
    void SetWeaponSelector(WeaponSelector* selector);
    int itemCount() const;
    engine::Toggle* ItemToggle(int index) const;
    engine::ToggleGroup* toggleGroup() const { return _toggleGroup.get(); }
    /// Repaints every item's highlight.
    void ItemToggled();

protected:
    std::vector<MetaPtr> InstantiateItems() override;
    void OnInitialized() override;
    void OnItemInstantiated(const MetaPtr& meta, engine::Toggle& item) override;
    void OnRefreshed() override;

private:
    engine::Ref<WeaponSelector> _weaponSelector;
    engine::Ref<engine::ToggleGroup> _toggleGroup;
};

}  // namespace game
