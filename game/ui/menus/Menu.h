#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/OptionsView.h"
#include "game/ui/menus/MapControlsView.h"

namespace game {

/// The full-screen menu of the campaign map and of a mission: continue, restart the mission,
/// the achievements, the credits, the tutorial picture, saving to and loading from the cloud
/// (on the options page inside it), the remapping page and the way back to the map. The
/// per-scene companion makes one, inactive, in every scene after "Loading"; it opens and
/// closes through `GameController.SetIsMenuOpen`, which pauses the game under it. Each time it
/// opens it shows the campaign-map set of buttons in the map and the mission set in a mission.
class Menu : public engine::Behaviour {
public:
    static constexpr int SortingOrder = 9999;
    static void Describe(engine::Fields<Menu>& f) {
        f.Base<engine::Behaviour>();
        f.Field("canvas", &Menu::canvas);
        f.Field("_optionsView", &Menu::_optionsView);
        f.Field("_menuPanel", &Menu::_menuPanel);
        f.Field("_campaignMapButtons", &Menu::_campaignMapButtons);
        f.Field("_missionButtons", &Menu::_missionButtons);
        f.Field("_achievementsButton", &Menu::_achievementsButton);
        f.Field("_mapControlsViewTemplate", &Menu::_mapControlsViewTemplate);
        f.Field("_achievementsUnavailablePanel", &Menu::_achievementsUnavailablePanel);
    }
    static void Methods(engine::MethodTable<Menu>& m) {
        m.Base<engine::Behaviour>();
        m.Method("Continue", &Menu::Continue)
            .Method("RestartMission", &Menu::RestartMission)
            .Method("ShowAchievements", &Menu::ShowAchievements)
            .Method("ShowCredits", &Menu::ShowCredits)
            .Method("ShowTutorial", &Menu::ShowTutorial)
            .Method("ShowCloudSavingDialog", &Menu::ShowCloudSavingDialog)
            .Method("ShowCloudLoadingDialog", &Menu::ShowCloudLoadingDialog)
            .Method("BackToMainMenu", &Menu::BackToMainMenu)
            .Method("ShowMapControlsView", &Menu::ShowMapControlsView)
            .Method("HideAchievementsUnavailable", &Menu::HideAchievementsUnavailable);
    }

    // Editor-set.
    engine::Ref<engine::Canvas> canvas;  ///< its own canvas; found on its object when not set
    engine::Ref<OptionsView> _optionsView;
    engine::Ref<engine::RectTransform> _menuPanel;  ///< holds the menu buttons
    std::vector<engine::Ref<engine::Button>> _campaignMapButtons;
    std::vector<engine::Ref<engine::Button>> _missionButtons;
    engine::Ref<engine::Button> _achievementsButton;
    engine::Ref<MapControlsView> _mapControlsViewTemplate;
    /// Says that the achievements screen cannot open (no sign-in to the game services); shown by
    /// `ShowAchievements` when the sign-in fails, closed by its own button. Optional.
    engine::Ref<engine::RectTransform> _achievementsUnavailablePanel;

    const std::vector<engine::Ref<engine::Button>>& campaignMapButtons() const { return _campaignMapButtons; }
    const std::vector<engine::Ref<engine::Button>>& missionButtons() const { return _missionButtons; }
    MapControlsView* mapControlsViewInstance() const { return _mapControlsViewInstance.get(); }
    engine::RectTransform* menuPanel() const { return _menuPanel.get(); }

    void Continue();
    void RestartMission();
    /// The game services' achievements screen; when the sign-in it needs fails, the panel that
    /// says so.
    void ShowAchievements();
    void HideAchievementsUnavailable();
    void ShowCredits();
    void ShowTutorial();
    void ShowCloudSavingDialog();
    void ShowCloudLoadingDialog();
    void BackToMainMenu(bool logLevelQuit);
    /// Opens the remapping page, made from its template the first time.
    void ShowMapControlsView();

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void ShowButtons(const std::vector<engine::Ref<engine::Button>>& set);

    std::vector<engine::Ref<engine::Button>> _menuPanelButtons;
    std::vector<engine::Vector2> _slots;  ///< the buttons' places as authored
    engine::Ref<MapControlsView> _mapControlsViewInstance;
};

}  // namespace game
