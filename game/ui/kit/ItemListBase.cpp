/*
 * Holds the label search and required-field check shared by the lists, and connects toggles and
 * buttons to their descriptors. The `OnItemInstantiated` overrides run from `Refresh` once a
 * descriptor has its index and item.
 */
#include "game/ui/kit/ItemListBase.h"

namespace game {

// Searches depth first, the object before its children; an inactive object hides everything below
// it.
engine::TextLabel* FirstActiveLabel(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (auto* label = object.GetComponent<engine::TextLabel>()) return label;
    engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::TextLabel* label = FirstActiveLabel(t.GetChild(i)->gameObject())) return label;
    return nullptr;
}

bool CheckRequiredField(engine::Behaviour& owner, const char* name, bool exists, bool withContext) {
    if (exists) return true;
    engine::Log::Error("Field '" + std::string(name) + "' is NULL.",
                       withContext ? &owner.gameObject() : nullptr);
    // Disables the owner as well as returning false, so the caller need only stop.
    owner.SetEnabled(false);
    return false;
}

void ToggleList::OnItemInstantiated(const MetaPtr& meta, engine::Toggle& item) {
    ItemListBase::OnItemInstantiated(meta, item);
    if (engine::TextLabel* label = FirstActiveLabel(item.gameObject())) label->SetText(meta->text);
    std::weak_ptr<ToggleMeta> weak = meta;
    item.onValueChanged.AddListener([weak](bool on) {
        // Switching from one toggle to another changes two values; only the one turning on is
        // reported.
        if (!on) return;
        if (auto m = weak.lock()) m->onItemClick.Invoke(*m);
    });
}

void ButtonList::OnItemInstantiated(const MetaPtr& meta, engine::Button& item) {
    ItemListBase::OnItemInstantiated(meta, item);
    if (engine::TextLabel* label = FirstActiveLabel(item.gameObject())) label->SetText(meta->text);
    // Weak, so a replaced descriptor can die while its old button still exists.
    std::weak_ptr<ButtonMeta> weak = meta;
    item.onClick.AddListener([weak] {
        if (auto m = weak.lock()) m->onItemClick.Invoke(*m);
    });
}

}  // namespace game
