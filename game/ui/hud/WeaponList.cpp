#include "game/ui/hud/WeaponList.h"

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/IGun.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/ui/hud/AbilityUI.h"

namespace game {

namespace {
int Bits(GunType t) {
    return static_cast<int>(t);
}
bool Shares(GunType allowed, const IGun* gun) {
    return gun && (Bits(allowed) & Bits(gun->gunType())) != 0;
}
}  // namespace

void WeaponList::SetWeaponSelector(WeaponSelector* selector) {
    _weaponSelector = selector;
    _built = false;
}

engine::Toggle* WeaponList::ItemToggle(int index) const {
    return index >= 0 && index < itemCount() ? _items[static_cast<size_t>(index)].get() : nullptr;
}

void WeaponList::OnFrame() {
    if (_built || !_weaponSelector) return;
    _built = true;
    InstantiateItems();
}

void WeaponList::InstantiateItems() {
    for (auto& item : _items)
        if (item) engine::Destroy(&item->gameObject());
    _items.clear();
    engine::GameObject* content = _content ? _content.get() : &gameObject();
    // The list's toggle group, on its content object.
    _toggleGroup = content->GetComponent<engine::ToggleGroup>();
    if (!_toggleGroup) _toggleGroup = content->AddComponent<engine::ToggleGroup>();
    if (!_itemTemplate) return;
    const auto& slots = _weaponSelector->weapons();
    for (size_t i = 0; i < slots.size(); ++i) {
        CompoundGun* slot = slots[i].get();
        if (!slot) continue;
        engine::GameObject* copy = engine::Instantiate(&_itemTemplate->gameObject(), &content->transform());
        copy->SetActive(true);
        auto* toggle = copy->GetComponent<engine::Toggle>();
        if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true))
            label->text = slot->gameObject().name;
        const int index = static_cast<int>(_items.size());
        // This list's own selector: the handler never goes through the navigator.
        toggle->onValueChanged.AddListener([this, index](bool on) {
            if (!on) return;
            if (WeaponSelector* selector = _weaponSelector.get()) selector->SetDesiredWeaponIndex(index);
            ItemToggled();
        });
        _items.emplace_back(toggle);
        OnItemInstantiated(*toggle, *slot);
    }
    // The first item starts selected.
    if (!_items.empty() && _items.front()) _items.front()->SetIsOn(true);
    ItemToggled();
}

void WeaponList::OnItemInstantiated(engine::Toggle& toggle, CompoundGun& slot) {
    MissionController* mission = MissionController::instance.get();
    const GunType allowed = mission && mission->missionDefinition ? mission->missionDefinition->allowedGuns
                                                                  : static_cast<GunType>(0);
    // A slot without a secondary gun is judged by its primary alone.
    toggle.interactable = Shares(allowed, slot.primaryGun()) || Shares(allowed, slot.secondaryGun());
    int primaries = 0;
    for (GunType t : {GunType::BasePrimary, GunType::RocketPrimary, GunType::LaserPrimary})
        primaries += (Bits(allowed) & Bits(t)) != 0;
    if (!toggle.interactable || primaries < 2) toggle.gameObject().SetActive(false);
    toggle.SetGroup(_toggleGroup.get());
    if (auto* cooldown = toggle.gameObject().GetComponentInChildren<AbilityImage>(true)) {
        IGun* secondary = slot.secondaryGun();
        cooldown->SetAbility(secondary ? secondary->GetFireAbility() : nullptr);
    }
}

void WeaponList::ItemToggled() {
    for (const auto& item : _items) {
        engine::Toggle* toggle = item.get();
        if (!toggle || toggle->transform().childCount() < 2) continue;
        if (auto* highlight = toggle->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
            highlight->color = toggle->isOn() ? selectionTint : engine::Color::white;
    }
}

}  // namespace game
