#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/campaign/CampaignMapCamera.h"
#include "game/ui/campaign/CampaignMapMission.h"
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"
#include "game/ui/campaign/MissionList.h"
#include "game/ui/campaign/Planet.h"
#include "game/ui/kit/RichTextTypeOut.h"

namespace game {

enum class CampaignMapState { Navigating = 0, PlanetOverview = 1, MissionOverview = 2 };
enum class NavigationDirection { Left = 0, Right = 1 };

/// The campaign map, "start_scene": the planets side by side from left to right, a camera
/// looking at one of them and gliding to a neighbour on request, the list of the planet's
/// missions and the overview of the chosen one with its start button, and the marker pulsing
/// at the mission's place on the planet. Missions unlock one after another: every mission up
/// to one past the last completed one is open.
///
/// The glide and the marker follow game time. A scene without a planet holding missions is a
/// set-up error: the map stays inert.
class CampaignMapController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CampaignMapController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("campaignMapCamera", &CampaignMapController::campaignMapCamera);
        f.Field("planetsRoot", &CampaignMapController::planetsRoot);
        f.Field("navigationDuration", &CampaignMapController::navigationDuration);
        f.Field("navigationCurve", &CampaignMapController::navigationCurve);
        f.Field("buttonNavigateLeft", &CampaignMapController::buttonNavigateLeft);
        f.Field("buttonNavigateRight", &CampaignMapController::buttonNavigateRight);
        f.Field("contentRootGui", &CampaignMapController::contentRootGui);
        f.Field("planetOverviewGuiMissionList", &CampaignMapController::planetOverviewGuiMissionList);
        f.Field("missionOverviewGuiThumbnailImage", &CampaignMapController::missionOverviewGuiThumbnailImage);
        f.Field("missionOverviewGuiDescriptionScrollRect",
                &CampaignMapController::missionOverviewGuiDescriptionScrollRect);
        f.Field("missionOverviewGuiDescription", &CampaignMapController::missionOverviewGuiDescription);
        f.Field("missionOverviewGuiObjectives", &CampaignMapController::missionOverviewGuiObjectives);
        f.Field("missionOverviewGuiUnlocks", &CampaignMapController::missionOverviewGuiUnlocks);
        f.Field("missionOverviewGuiStartButton", &CampaignMapController::missionOverviewGuiStartButton);
        f.Field("missionPlanetPositionIndicator", &CampaignMapController::missionPlanetPositionIndicator);
        f.Field("richTextShowUnlockDetailsDialog", &CampaignMapController::richTextShowUnlockDetailsDialog);
        f.Field("unlockDetailsDialog", &CampaignMapController::unlockDetailsDialog);
    }
    static void Methods(engine::MethodTable<CampaignMapController>& m) {
        m.Base<engine::Behaviour>();
        m.Method("ShowMenu", &CampaignMapController::ShowMenu)
            .Method("OnStartButtonClicked", &CampaignMapController::OnStartButtonClicked)
            .Method("NavigateLeft", &CampaignMapController::NavigateLeft)
            .Method("NavigateRight", &CampaignMapController::NavigateRight)
            .Method("ShowMissionUnlocksDetails", &CampaignMapController::ShowMissionUnlocksDetails);
    }

    /// The controller of the loaded map; a destroyed one counts as absent.
    static inline engine::Ref<CampaignMapController> instance;

    // Editor-set.
    engine::Ref<CampaignMapCamera> campaignMapCamera;
    engine::Ref<engine::Transform> planetsRoot;
    float navigationDuration = 1.0f;  ///< game seconds of a glide; 0 or less lands at once
    engine::AnimationCurve navigationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::Button> buttonNavigateLeft;
    engine::Ref<engine::Button> buttonNavigateRight;
    engine::Ref<engine::RectTransform> contentRootGui;  ///< carries a `FadeInOut`
    engine::Ref<MissionList> planetOverviewGuiMissionList;
    engine::Ref<engine::Image> missionOverviewGuiThumbnailImage;
    engine::Ref<engine::ScrollRect> missionOverviewGuiDescriptionScrollRect;
    engine::Ref<RichTextTypeOut> missionOverviewGuiDescription;
    engine::Ref<RichTextTypeOut> missionOverviewGuiObjectives;
    engine::Ref<RichTextTypeOut> missionOverviewGuiUnlocks;
    engine::Ref<engine::Button> missionOverviewGuiStartButton;
    engine::Ref<engine::RectTransform> missionPlanetPositionIndicator;
    engine::Ref<engine::TextLabel> richTextShowUnlockDetailsDialog;
    engine::Ref<CampaignMapUnlockDetailsDialog> unlockDetailsDialog;

    const std::vector<engine::Ref<CampaignMapMission>>& allMissions() const { return _allMissions; }
    const std::vector<engine::Ref<Planet>>& planets() const { return _planets; }
    Planet* selectedPlanet() const;
    int selectedPlanetIndex() const { return _selectedPlanetIndex; }
    CampaignMapState campaignMapState() const { return _campaignMapState; }

    bool CanNavigate(NavigationDirection direction) const;
    void Navigate(NavigationDirection direction);
    void NavigateLeft() { Navigate(NavigationDirection::Left); }
    void NavigateRight() { Navigate(NavigationDirection::Right); }
    void ShowPlanetOverview(Planet* planet);
    void HidePlanetOverview();
    /// None or a locked mission shows the empty overview.
    void ShowMissionOverview(CampaignMapMission* mission);
    void ShowMissionUnlocksDetails();
    /// The mission whose toggle is on (the first), and its index in the list; null and -1.
    CampaignMapMission* GetSelectedMission(int* index = nullptr) const;
    void UpdateMissionPlanetPositionIndicatorPosition(CampaignMapMission* mission);
    /// The camera owner's position that shows `planet` halfway between the screen's left edge
    /// and its centre.
    engine::Vector3 GetCameraTarget(const Planet& planet);
    void ShowMenu();
    void StartMission(CampaignMapMission* mission);
    void OnStartButtonClicked();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override { Step(true); }

private:
    void Step(bool readInput);
    /// The game-controller input of the frame step.
    void ReadInput();
    /// The in-game menu's panel is showing (no map input then).
    static bool MenuOpen();

    std::vector<engine::Ref<Planet>> _planets;
    std::vector<engine::Ref<CampaignMapMission>> _allMissions;
    engine::Ref<FadeInOut> _overviewRootGuiFadeInOut;
    int _selectedPlanetIndex = 0;
    CampaignMapState _campaignMapState = CampaignMapState::PlanetOverview;
    float _navigationStartTime = 0.0f;
    engine::Vector3 _startPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 _endPosition{0.0f, 0.0f, 0.0f};
    bool _inert = false;  ///< no planet with missions
};

inline void DescribeEnum(engine::EnumValues<CampaignMapState>& e) {
    e.Value("Navigating", CampaignMapState::Navigating)
        .Value("PlanetOverview", CampaignMapState::PlanetOverview)
        .Value("MissionOverview", CampaignMapState::MissionOverview);
}

}  // namespace game
