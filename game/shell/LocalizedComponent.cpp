/*
 * Checks a component's resource key on creation and puts the matching text in its label. The base
 * class validates the key and then calls the virtual Refresh, which LocalizedText implements with
 * a table lookup. The same Refresh runs again after table loads.
 */
#include "game/shell/LocalizedComponent.h"

namespace game {

void LocalizedComponent::OnCreate() {
    const std::string& objectName = gameObject().name;
    if (resourceKey.fileName.empty() && resourceKey.key.empty()) {
        engine::Log::Error("[Localization] Resource key on object '" + objectName + "' is missing.",
                           &gameObject());
        SetEnabled(false);
        return;
    }
    if (resourceKey.fileName.empty()) {
        engine::Log::Error("[Localization] File Name on object '" + objectName + "' not found.",
                           &gameObject());
        SetEnabled(false);
        return;
    }
    if (resourceKey.key.empty()) {
        engine::Log::Error("[Localization] Key on object '" + objectName + "' not found.", &gameObject());
        SetEnabled(false);
        return;
    }
    Refresh();
}

void LocalizedText::OnCreate() {
    // The label must be found before the base OnCreate runs, because that ends in Refresh, which
    // writes to it.
    _text = gameObject().GetComponent<engine::TextLabel>();
    if (!_text) {
        engine::Log::Error(
            "[Localization] LocalizedText on object '" + gameObject().name + "' has no text label.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    LocalizedComponent::OnCreate();
}

void LocalizedText::Refresh() {
    engine::TextLabel* label = _text.get();
    // A table load can refresh a component that has no label, so this is tested on every call.
    if (!label) return;
    // A component with an incomplete key never looks anything up (it was disabled on creation).
    const std::string* value = HasCompleteKey() ? LocalizationManager::GetValue(resourceKey) : nullptr;
    label->text = value ? *value : std::string();
}

}  // namespace game
