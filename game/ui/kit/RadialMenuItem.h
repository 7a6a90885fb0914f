#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Tower.h"

namespace game {

class TowerSpawnerMenu;

/// A button of the build menu offering one tower. Each time it is enabled (each showing of the
/// menu) it resets its selection and decides whether its tower can be built now; its icon grows
/// when selected and shrinks back when not, on real time, with the build menu's scale settings.
class RadialMenuItem : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RadialMenuItem>& f) {
        f.Base<engine::Behaviour>();
        f.Field("iconImage", &RadialMenuItem::iconImage);
        f.Field("autoRotate", &RadialMenuItem::autoRotate);
        f.Field("towerTemplate", &RadialMenuItem::towerTemplate);
    }
    engine::Ref<engine::Image> iconImage;  ///< the icon whose scale is animated
    bool autoRotate = true;                ///< layout setting
    engine::Ref<Tower> towerTemplate;      ///< the tower this item deploys; without one it is locked

    engine::Button* button();
    engine::RectTransform* rectTransform();
    bool isAvailable() const { return _isAvailable; }
    /// Makes the button interactable or not at once (no colour fade).
    void SetIsAvailable(bool value);
    bool isSelected() const { return _isSelected; }
    /// A change restarts the icon's scale animation toward the new state.
    void SetIsSelected(bool value);
    /// The tower can be built now: a template, its type unlocked in the mission and the
    /// remaining build points cover its cost.
    bool ComputeAvailability() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Button> _button;
    engine::Ref<TowerSpawnerMenu> _towerSpawnerMenu;
    bool _isAvailable = true;
    bool _isSelected = false;
    float _isSelectedAnimationStartTime = -1.0f;  ///< real time; -1: idle
};

}  // namespace game
