/*
 * Keeps a row of buttons in step with a list of shared descriptors. `OnCreate` copies the content
 * entries and `SetItems` replaces the list; both lead to `Refresh`, which clears the row and wires
 * a new button to each descriptor.
 */
#include "game/ui/kit/HorizontalButtonList.h"

#include "engine/serialize/Instantiate.h"
#include "game/ui/kit/ItemListBase.h"
#include "game/ui/kit/OnPointerDownDelegate.h"

namespace game {

void HorizontalButtonList::OnCreate() {
    _items.clear();
    for (const ButtonMeta& m : _contentItems) {
        // Only the text is carried over; the events start empty, so listeners belong on the
        // descriptors from `items()`.
        auto meta = std::make_shared<ButtonMeta>();
        meta->text = m.text;
        _items.push_back(std::move(meta));
    }
    if (CheckFieldValues()) Refresh();
}

bool HorizontalButtonList::CheckFieldValue(const char* name, bool exists) {
    return CheckRequiredField(*this, name, exists, false);
}

bool HorizontalButtonList::CheckFieldValues() {
    // The list of items always exists here (an empty list is a list).
    return CheckFieldValue("buttonTemplate", buttonTemplate.get() != nullptr);
}

void HorizontalButtonList::Refresh() {
    Clear();
    for (const auto& meta : _items) {
        engine::Button* button = engine::Instantiate(buttonTemplate.get(), &transform());
        if (!button) continue;
        meta->buttonInstance = button;
        // Held weakly so that a button does not keep its descriptor alive; once the descriptor is
        // gone, its events are dropped.
        std::weak_ptr<ButtonMeta> weak = meta;
        auto* forward = button->gameObject().AddComponent<OnPointerDownDelegate>();
        forward->onPointerDown.AddListener([weak](engine::PointerEventData& data) {
            if (auto m = weak.lock()) m->onPointerDown.Invoke(data);
        });
        if (engine::TextLabel* label = FirstActiveLabel(button->gameObject())) label->SetText(meta->text);
        button->onClick.AddListener([weak] {
            if (auto m = weak.lock()) m->onItemClick.Invoke(*m);
        });
    }
}

// Entries must not be null, as `Refresh` dereferences each one.
void HorizontalButtonList::SetItems(std::vector<std::shared_ptr<ButtonMeta>> items) {
    _items = std::move(items);
    Refresh();
}

void HorizontalButtonList::Clear() {
    engine::Transform& t = transform();
    // Takes every child, including those not made by this list. Counting upwards works because
    // destroyed objects leave only at the end of the frame.
    for (int i = 0; i < t.childCount(); ++i) engine::Destroy(&t.GetChild(i)->gameObject());
}

}  // namespace game
