/*
 * Builds an option dialog from the outside in: a canvas when there is no owner, the overlay, the
 * copied template, then a button per option. Each button leads to `OnClickOption`, which destroys
 * the outermost object made here and reports the choice. `_toBeDestroyed` names that object and
 * also tells whether the dialog is still open.
 */
#include "game/ui/kit/Dialog.h"

#include "engine/core/LayerMask.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace game::general {

namespace {
engine::GameObject* MakeUiObject(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    const int ui = engine::LayerMask::NameToLayer("UI");
    // A negative index means the layer was not found, and the object keeps the layer it was
    // created with.
    if (ui >= 0) go->layer = ui;
    go->AddComponent<engine::RectTransform>();
    return go;
}
}  // namespace

Dialog* Dialog::Show(engine::RectTransform* owner, const Dialog* dialogTemplate, const std::string& title,
                     const std::string& content, const std::vector<Option>& options,
                     std::function<void(const Option&)> callback) {
    if (!dialogTemplate) return nullptr;
    engine::GameObject* canvasObject = nullptr;
    if (!owner) {
        canvasObject = MakeUiObject("Dialog Canvas", nullptr);
        canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        owner = canvasObject->GetComponent<engine::RectTransform>();
    }
    engine::GameObject* overlay = MakeUiObject("Dialog Overlay", &owner->transform());
    overlay->GetComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = overlay->AddComponent<engine::Image>();
    backdrop->color = engine::Color(0.5f, 0.5f, 0.5f, 0.3f);
    backdrop->raycastTarget = true;

    Dialog* dialog = engine::Instantiate(dialogTemplate, &overlay->transform());
    if (!dialog) return nullptr;
    if (auto* rect = dialog->gameObject().GetComponent<engine::RectTransform>()) {
        // Both anchors meet in the middle of the overlay, so the panel does not stretch with it.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    }
    if (dialog->_richTextTitle) dialog->_richTextTitle->SetText(title);
    if (dialog->_richTextContent) dialog->_richTextContent->SetText(content);
    // The canvas contains the overlay, so destroying it removes everything; under a given owner
    // only the overlay goes and the owner stays.
    dialog->_toBeDestroyed = canvasObject ? canvasObject : overlay;
    engine::Ref<Dialog> self(dialog);
    if (dialog->_layoutGroupOptions && dialog->_buttonOptionTemplate) {
        for (const Option& option : options) {
            engine::GameObject* button = engine::Instantiate(dialog->_buttonOptionTemplate.get(),
                                                             &dialog->_layoutGroupOptions->transform());
            if (!button) continue;
            if (engine::TextLabel* label = button->GetComponentInChildren<engine::TextLabel>())
                label->SetText(option.label());
            // The listener outlives this call, so it copies the option instead of referring to the
            // caller's list, and it tests its reference to the dialog before use.
            if (auto* b = button->GetComponent<engine::Button>())
                b->onClick.AddListener([self, option] {
                    if (self) self->OnClickOption(option);
                });
        }
    }
    dialog->_callback = std::move(callback);
    return dialog;
}

void Dialog::OnClickOption(const Option& option) {
    if (!_toBeDestroyed) return;  // the first click ends the dialog
    engine::Destroy(_toBeDestroyed.get());
    // Cleared before the callback runs, so another click, even one raised from inside the
    // callback, stops at the check above.
    _toBeDestroyed = nullptr;
    // The call goes through a local copy and so does not depend on the member while it runs; an
    // empty callback is allowed.
    auto callback = _callback;
    if (callback) callback(option);
}

}  // namespace game::general
