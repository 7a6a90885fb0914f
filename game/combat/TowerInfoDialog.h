#pragma once

#include "engine/core/Object.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/TowerType.h"

namespace game {

/// The build menu's panel with the selected tower's title and description.
struct TowerInfoDialog {
    static void Describe(engine::Fields<TowerInfoDialog>& f) {
        f.Field("_rootRectTransform", &TowerInfoDialog::_rootRectTransform);
        f.Field("_labelName", &TowerInfoDialog::_labelName);
        f.Field("_labelDescription", &TowerInfoDialog::_labelDescription);
    }
    engine::Ref<engine::RectTransform> _rootRectTransform;
    engine::Ref<engine::TextLabel> _labelName;
    engine::Ref<engine::TextLabel> _labelDescription;

    void Show() const {
        if (_rootRectTransform) _rootRectTransform->gameObject().SetActive(true);
    }
    void Hide() const {
        if (_rootRectTransform) _rootRectTransform->gameObject().SetActive(false);
    }
    /// The tower type's title and description from the application's unlock details.
    void Refresh(TowerType towerType) const;
};

}  // namespace game
