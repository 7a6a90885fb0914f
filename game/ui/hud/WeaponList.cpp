/*
 * Builds one toggle per weapon slot and turns clicks into weapon choices. Item data is made from
 * the selector's slots, with each slot reference stored in its item; when a toggle is
 * instantiated, that reference is read back to decide usability, icon, group and cooldown display.
 * A refresh then turns the first item on and repaints the highlights. Later clicks go straight
 * from the item to the selector and repaint again.
 */
#include "game/ui/hud/WeaponList.h"

#include "engine/ui/Image.h"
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
// Gun types act as bit masks, so one common bit is enough; a null gun shares nothing.
bool Shares(GunType allowed, const IGun* gun) {
    return gun && (Bits(allowed) & Bits(gun->gunType())) != 0;
}
}  // namespace

void WeaponList::SetWeaponSelector(WeaponSelector* selector) {
    _weaponSelector = selector;
    // Before initialisation the selector is only stored; afterwards the items are remade from it.
    if (isInitialized()) SetItems();
}

int WeaponList::itemCount() const {
    const auto* all = items();
    return all ? static_cast<int>(all->size()) : 0;
}

engine::Toggle* WeaponList::ItemToggle(int index) const {
    const auto* all = items();
    if (!all || index < 0 || index >= static_cast<int>(all->size())) return nullptr;
    return (*all)[static_cast<size_t>(index)]->itemInstance.get();
}

std::vector<WeaponList::MetaPtr> WeaponList::InstantiateItems() {
    std::vector<MetaPtr> out;
    WeaponSelector* selector = _weaponSelector.get();
    if (!selector) return out;
    const auto& slots = selector->weapons();
    for (size_t i = 0; i < slots.size(); ++i) {
        CompoundGun* slot = slots[i].get();
        if (!slot) continue;
        auto meta = std::make_shared<ToggleMeta>();
        meta->text = slot->gameObject().name;
        // The stored type must stay exactly `Ref<CompoundGun>`: the `any_cast` in
        // `OnItemInstantiated` yields null for any other type, and the toggle would then be left
        // without its setup.
        meta->parameter = engine::Ref<CompoundGun>(slot);
        // The list that made the item takes the click: it holds the selector, so no navigator
        // has to be there to reach it.
        meta->onItemClick.AddListener([this](ToggleMeta& item) {
            if (WeaponSelector* s = _weaponSelector.get()) s->SetDesiredWeaponIndex(item.index);
            ItemToggled();
        });
        out.push_back(std::move(meta));
    }
    return out;
}

void WeaponList::OnInitialized() {
    ToggleList::OnInitialized();
    engine::GameObject& content = _contentLayoutGroupInstance->gameObject();
    _toggleGroup = content.GetComponent<engine::ToggleGroup>();
    if (!_toggleGroup) _toggleGroup = content.AddComponent<engine::ToggleGroup>();
}

void WeaponList::OnItemInstantiated(const MetaPtr& meta, engine::Toggle& toggle) {
    ToggleList::OnItemInstantiated(meta, toggle);
    auto* ref = std::any_cast<engine::Ref<CompoundGun>>(&meta->parameter);
    CompoundGun* slot = ref ? ref->get() : nullptr;
    if (!slot) return;
    MissionController* mission = MissionController::instance.get();
    // Without a mission or its definition the mask is 0, so no gun matches and the item ends up
    // hidden.
    const GunType allowed = mission && mission->missionDefinition ? mission->missionDefinition->allowedGuns
                                                                  : static_cast<GunType>(0);
    // A slot without a secondary gun is judged by its primary alone.
    toggle.interactable = Shares(allowed, slot->primaryGun()) || Shares(allowed, slot->secondaryGun());
    int primaries = 0;
    // Each family counts once: a mask holding the base and laser primaries gives 2, enough to keep
    // usable items shown, while the base primary alone gives 1 and hides them.
    for (GunType t : {GunType::BasePrimary, GunType::RocketPrimary, GunType::LaserPrimary})
        primaries += (Bits(allowed) & Bits(t)) != 0;
    if (!toggle.interactable || primaries < 2) toggle.gameObject().SetActive(false);
    if (engine::Graphic* target = toggle.targetGraphic.get()) {
        // The icon is found by position, so reordering the item's children breaks the lookup; a
        // target graphic that is the last child has no next sibling and the icon is skipped.
        const int next = target->transform().GetSiblingIndex() + 1;
        engine::Transform* parent = target->transform().parent();
        if (parent && next < parent->childCount())
            if (auto* icon = parent->GetChild(next)->gameObject().GetComponent<engine::Image>()) {
                icon->sprite = slot->icon();
                icon->SetNativeSize();
            }
    }
    toggle.SetGroup(_toggleGroup.get());
    if (auto* cooldown = toggle.gameObject().GetComponentInChildren<AbilityImage>(true))
        cooldown->SetAbility(slot->secondaryGunFireAbility());
}

void WeaponList::OnRefreshed() {
    ToggleList::OnRefreshed();
    if (engine::Toggle* first = ItemToggle(0)) first->SetIsOn(true);
    ItemToggled();
}

void WeaponList::ItemToggled() {
    const auto* all = items();
    if (!all) return;
    for (const auto& meta : *all) {
        engine::Toggle* toggle = meta->itemInstance.get();
        // The highlight sits at child index 1, so a toggle needs at least two children.
        if (!toggle || toggle->transform().childCount() < 2) continue;
        if (auto* highlight = toggle->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
            highlight->color = toggle->isOn() ? selectionTint : engine::Color::white;
    }
}

}  // namespace game
