#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Button.h"

namespace game {

/// A row of buttons made from a template, one per descriptor, set in content or by `SetItems`.
/// Each button forwards its pointer-down to the descriptor's `onPointerDown` and raises its
/// `onItemClick` with the descriptor when clicked.
class HorizontalButtonList : public engine::Behaviour {
public:
    struct ButtonMeta {
        static void Describe(engine::Fields<ButtonMeta>& f) { f.Field("text", &ButtonMeta::text); }
        std::string text;
        engine::Event<engine::PointerEventData&> onPointerDown;
        engine::Event<ButtonMeta&> onItemClick;
        engine::Ref<engine::Button> buttonInstance;
    };
    static void Describe(engine::Fields<HorizontalButtonList>& f) {
        f.Base<engine::Behaviour>();
        f.Field("buttonTemplate", &HorizontalButtonList::buttonTemplate);
        f.Field("items", &HorizontalButtonList::_contentItems);
    }
    engine::Ref<engine::Button> buttonTemplate;

    const std::vector<std::shared_ptr<ButtonMeta>>& items() const { return _items; }

    void OnCreate() override;
    bool CheckFieldValues();
    bool CheckFieldValue(const char* name, bool exists);
    void Refresh();
    void SetItems(std::vector<std::shared_ptr<ButtonMeta>> items);
    void Clear();

private:
    std::vector<ButtonMeta> _contentItems;  // as set in content
    std::vector<std::shared_ptr<ButtonMeta>> _items;
};

}  // namespace game
