#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/LocalizationManager.h"

namespace game {

/// A scene component that shows the text of its resource key, refreshed on creation and
/// after every table load.
class LocalizedComponent : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LocalizedComponent>& f) {
        f.Base<engine::Behaviour>();
        f.Field("resourceKey", &LocalizedComponent::resourceKey);
    }
    ResourceKey resourceKey;  ///< editor-set

    /// Checks the key (a missing or incomplete one is logged and disables the component), then
    /// refreshes.
    void OnCreate() override;
    virtual void Refresh() = 0;

protected:
    bool HasCompleteKey() const { return !resourceKey.fileName.empty() && !resourceKey.key.empty(); }
};

/// Shows the text in the text label on its object; an empty label when there is no text.
class LocalizedText : public LocalizedComponent {
public:
    static void Describe(engine::Fields<LocalizedText>& f) { f.Base<LocalizedComponent>(); }
    void OnCreate() override;
    void Refresh() override;

private:
    engine::Ref<engine::TextLabel> _text;
};

}  // namespace game
