#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/TowerInfoDialog.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/kit/RadialMenu.h"
#include "game/ui/kit/RadialMenuItem.h"

namespace game {

/// The tower build menu: four tower buttons in a 2 x 2 grid (Cannon, Gauss above; Freeze,
/// Mortar below), a buy panel over the selected button and the selected tower's info panel. The
/// first press on a button selects it, a press on the selected one buys it. A mouse press outside
/// the menu or the controller's cancel fades it out; the fade's end must close it through
/// `TowerSpawner.HideRadialMenu`. On real time. Must start inactive in the scene.
class TowerSpawnerMenu : public RadialMenu {
public:
    static void Describe(engine::Fields<TowerSpawnerMenu>& f) {
        f.Base<RadialMenu>();
        f.Field("_eventSystem", &TowerSpawnerMenu::_eventSystem);
        f.Field("_buyPanelCanvasGroup", &TowerSpawnerMenu::_buyPanelCanvasGroup);
        f.Field("_menuArea", &TowerSpawnerMenu::_menuArea);
        f.Field("_towerLockedIcon", &TowerSpawnerMenu::_towerLockedIcon);
        f.Field("_towerInfoDialog", &TowerSpawnerMenu::_towerInfoDialog);
        f.Field("_lockedTowerColor", &TowerSpawnerMenu::_lockedTowerColor);
        f.Field("_nonSelectedTowerColor", &TowerSpawnerMenu::_nonSelectedTowerColor);
        f.Field("_selectedTowerColor", &TowerSpawnerMenu::_selectedTowerColor);
        f.Field("_buyPanel", &TowerSpawnerMenu::_buyPanel);
        f.Field("_buyPanelFadeInDuration", &TowerSpawnerMenu::_buyPanelFadeInDuration).Min(0.0);
        f.Field("_buyPanelFadeInCurve", &TowerSpawnerMenu::_buyPanelFadeInCurve);
        f.Field("_buyPanelGlowFrequency", &TowerSpawnerMenu::_buyPanelGlowFrequency);
        f.Field("_buyPanelGlowGradient", &TowerSpawnerMenu::_buyPanelGlowGradient);
        f.Field("_defaultButton", &TowerSpawnerMenu::_defaultButton);
        f.Field("_buttonCannonTower", &TowerSpawnerMenu::_buttonCannonTower);
        f.Field("_buttonGaussTower", &TowerSpawnerMenu::_buttonGaussTower);
        f.Field("_buttonFreezeTower", &TowerSpawnerMenu::_buttonFreezeTower);
        f.Field("_buttonMortarTower", &TowerSpawnerMenu::_buttonMortarTower);
        f.Field("isNotSelectedScale", &TowerSpawnerMenu::isNotSelectedScale);
        f.Field("isSelectedScale", &TowerSpawnerMenu::isSelectedScale);
        f.Field("scaleAnimationDuration", &TowerSpawnerMenu::scaleAnimationDuration).Min(0.0);
        f.Field("scaleAnimationCurve", &TowerSpawnerMenu::scaleAnimationCurve);
    }
    engine::Ref<engine::EventSystem> _eventSystem;  ///< the current one when empty
    engine::Ref<engine::CanvasGroup> _buyPanelCanvasGroup;
    engine::Ref<engine::RectTransform> _menuArea;  ///< a mouse press outside it closes the menu
    std::string _towerLockedIcon;                  ///< sprite
    TowerInfoDialog _towerInfoDialog;
    engine::Color _lockedTowerColor{0.784f, 0.784f, 0.784f, 1.0f};
    engine::Color _nonSelectedTowerColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _selectedTowerColor{0.961f, 0.961f, 0.961f, 1.0f};
    engine::Ref<engine::RectTransform> _buyPanel;
    float _buyPanelFadeInDuration = 0.5f;  ///< seconds
    engine::AnimationCurve _buyPanelFadeInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _buyPanelGlowFrequency = 1.0f;
    engine::Gradient _buyPanelGlowGradient;
    engine::Ref<RadialMenuItem> _defaultButton;
    engine::Ref<RadialMenuItem> _buttonCannonTower;
    engine::Ref<RadialMenuItem> _buttonGaussTower;
    engine::Ref<RadialMenuItem> _buttonFreezeTower;
    engine::Ref<RadialMenuItem> _buttonMortarTower;
    engine::Vector3 isNotSelectedScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 isSelectedScale{1.5f, 1.5f, 1.5f};
    float scaleAnimationDuration = 0.3f;  ///< seconds
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Canvas* canvas() const { return _canvas.get(); }
    FadeInOut* fadeInOut() const { return _fadeInOut.get(); }
    RadialMenuItem* selectedMenuItem() const { return _selectedMenuItem.get(); }
    float buyPanelAlpha() const { return _buyPanelCanvasGroup ? _buyPanelCanvasGroup->alpha : 0.0f; }

    /// Selects the item (or none): button colours, its scale animation, the buy panel over it and
    /// the info panel.
    void SetSelectedMenuItem(RadialMenuItem* item);
    void RefreshTowerInfoDialog();

    void OnStarted() override;
    void OnItemClick(RadialMenuItem& item) override;
    void Show() override;
    void Hide() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    static bool IsUnlocked(const RadialMenuItem& item);
    /// Shows the tile's cost on its "Cost/Value" label for an unlocked tower, its "Locked" sign
    /// otherwise.
    static void ShowCostOrLock(RadialMenuItem& item);
    engine::EventSystem* eventSystem() const;
    void MoveSelection(RadialMenuItem* target);
    void DisableNavigation();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<FadeInOut> _fadeInOut;
    engine::Ref<engine::TextLabel> _buyPanelLabel;
    engine::Ref<RadialMenuItem> _selectedMenuItem;
    float _buyPanelFadeInStartTime = -1.0f;
    bool _anyInteractionRequested = false;
};

}  // namespace game
