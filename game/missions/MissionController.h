#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Tower.h"
#include "game/controls/VirtualJoystick.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyUnitsSharedConfiguration.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/MissionStage.h"
#include "game/missions/ScoreDefinition.h"
#include "game/missions/Statistics.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/StatusEffectIcons.h"
#include "game/ui/hud/WaveNumberDisplay.h"
#include "game/ui/menus/MissionStatePresenter.h"

namespace game {

/// The hub of a mission scene, one per scene, reached through `instance` (empty on the campaign
/// map and in scenes without one). It applies the mission's world settings, owns the build
/// points, the score, the play time and the statistics, alternates the preparation and conflict
/// stages, reads the objectives every frame and ends the mission in victory or defeat after a
/// delay of real time (it runs on while the game is paused), recording a victory in the player
/// profile and opening the end-of-mission panel.
///
/// It must be created before the scene's other mission components (first in the scene file):
/// objectives that find no instance on creation disable themselves.
class MissionController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("missionDefinition", &MissionController::missionDefinition);
        f.Field("waypointsRoot", &MissionController::waypointsRoot);
        f.Field("playerTower", &MissionController::playerTower);
        f.Field("enemyUnitsSharedConfiguration", &MissionController::enemyUnitsSharedConfiguration);
        f.Field("canvasMissionState", &MissionController::canvasMissionState);
        f.Field("missionStatePresenter", &MissionController::missionStatePresenter);
        f.Field("canvasGeneral", &MissionController::canvasGeneral);
        f.Field("canvasStage1", &MissionController::canvasStage1);
        f.Field("canvasStage1FadeInOut", &MissionController::canvasStage1FadeInOut);
        f.Field("canvasStage2", &MissionController::canvasStage2);
        f.Field("joystick", &MissionController::joystick);
        f.Field("floatingScoreOverview", &MissionController::floatingScoreOverview);
        f.Field("waveNumberDisplay", &MissionController::waveNumberDisplay);
        f.Field("notificationDisplayTop", &MissionController::notificationDisplayTop);
        f.Field("notificationDisplayCenter", &MissionController::notificationDisplayCenter);
        f.Field("notificationDisplayBottom", &MissionController::notificationDisplayBottom);
        f.Field("objectivesOverviewPrimaryObjectiveColor",
                &MissionController::objectivesOverviewPrimaryObjectiveColor);
        f.Field("objectivesOverviewSecondaryObjectiveColor",
                &MissionController::objectivesOverviewSecondaryObjectiveColor);
        f.Field("objectivesOverviewOptionalObjectivesColor",
                &MissionController::objectivesOverviewOptionalObjectivesColor);
        f.Field("towerSpawnerIndicatorSnappingBlockers",
                &MissionController::towerSpawnerIndicatorSnappingBlockers);
        f.Field("warpPreviewTemplate", &MissionController::warpPreviewTemplate);
        f.Field("enemySpawnerVisualizerTemplate", &MissionController::enemySpawnerVisualizerTemplate);
        f.Field("visualizationPathRendererTemplate", &MissionController::visualizationPathRendererTemplate);
        f.Field("statusEffectIcons", &MissionController::statusEffectIcons);
    }
    /// Bound in the scene: the start-wave button, the preparation canvas fade's faded-out
    /// event, the menu buttons.
    static void Methods(engine::MethodTable<MissionController>& m) {
        m.Base<engine::Behaviour>();
        m.Method("OnStartWaveButtonClicked", &MissionController::OnStartWaveButtonClicked)
            .Method("SetMissionStage1", &MissionController::SetMissionStage1)
            .Method("SetMissionStage2", &MissionController::SetMissionStage2)
            .Method("ResetScore", &MissionController::ResetScore)
            .Method("ShowMenu", &MissionController::ShowMenu)
            .Method("RestartMission", &MissionController::RestartMission)
            .Method("BackToMainMenu", &MissionController::BackToMainMenu);
    }

    static constexpr float SetGameStateDelay = 3.0f;             ///< real seconds before an end
    static constexpr float SetGameStateDelayBossMission = 5.0f;  ///< the same in a boss mission
    static constexpr float SetMissionStageDelay = 1.0f;          ///< real seconds to the conflict

    /// Set when the controller is created, empty once it is gone.
    static inline engine::Ref<MissionController> instance;

    /// The mission's colour-lookup table, made by the first camera effect that converts one and
    /// shared by every camera of the mission; owned here, so it lives as long as the mission.
    engine::Texture3D* cachedLut() const { return _cachedLut.get(); }
    void SetCachedLut(std::unique_ptr<engine::Texture3D> table) { _cachedLut = std::move(table); }

    // Editor-set.
    engine::Ref<MissionDefinition> missionDefinition;  ///< required
    engine::Ref<engine::GameObject> waypointsRoot;     ///< parent of the waypoint objects
    engine::Ref<Tower> playerTower;
    engine::Ref<EnemyUnitsSharedConfiguration> enemyUnitsSharedConfiguration;
    MissionStage missionStage = MissionStage::Preparation;
    MissionState missionState = MissionState::Unresolved;
    int playerScore = 0;
    engine::Ref<engine::Canvas> canvasMissionState;
    engine::Ref<MissionStatePresenter> missionStatePresenter;
    engine::Ref<engine::Canvas> canvasGeneral;  ///< read by no code
    engine::Ref<engine::Canvas> canvasStage1;   ///< the preparation canvas, with the start-wave button
    engine::Ref<FadeInOut> canvasStage1FadeInOut;
    engine::Ref<engine::Canvas> canvasStage2;  ///< the conflict canvas, switched by the camera navigator
    engine::Ref<VirtualJoystick> joystick;
    engine::Ref<FloatingScoreOverview> floatingScoreOverview;
    engine::Ref<WaveNumberDisplay> waveNumberDisplay;
    engine::Ref<NotificationDisplay> notificationDisplayTop;
    engine::Ref<NotificationDisplay> notificationDisplayCenter;
    engine::Ref<NotificationDisplay> notificationDisplayBottom;
    engine::Color objectivesOverviewPrimaryObjectiveColor{240.0f / 255.0f, 183.0f / 255.0f, 109.0f / 255.0f,
                                                          1.0f};
    engine::Color objectivesOverviewSecondaryObjectiveColor{140.0f / 255.0f, 189.0f / 255.0f, 243.0f / 255.0f,
                                                            1.0f};
    engine::Color objectivesOverviewOptionalObjectivesColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<engine::RectTransform>> towerSpawnerIndicatorSnappingBlockers;
    engine::Ref<engine::GameObject> warpPreviewTemplate;
    /// The on-screen marker every spawner makes of itself when created.
    engine::Ref<engine::GameObject> enemySpawnerVisualizerTemplate;
    /// The line drawn for each previewed enemy path.
    engine::Ref<engine::LineRenderer> visualizationPathRendererTemplate;
    /// The icons the enemies' health bars show for their status effects.
    engine::Ref<StatusEffectIcons> statusEffectIcons;

    // Run-time.
    engine::Ref<ObjectivesOverview> objectivesOverview;      ///< on the controller's own object
    engine::Ref<EnemyMovementSfx> enemyMovementSfx;          ///< on the controller's own object
    int remainingEnergyBudget = 0;                           ///< build points left
    std::vector<engine::Ref<engine::GameObject>> waypoints;  ///< the children of `waypointsRoot`
    /// Every enemy of the spawned waves, dead ones included until their wave is destroyed.
    std::vector<engine::Ref<EnemyBase>> allEnemies;
    /// Raised with the new stage at the end of every stage change.
    engine::Event<MissionStage> OnMissionStageChanged;

    /// The mission's statistics: none until the controller has started.
    Statistics* statistics() const { return _statistics.get(); }
    /// Seconds played, unscaled, pauses excluded.
    float missionPlayTime() const { return _missionPlayTime; }

    /// Adds the definition's value to the score and shows it; a missing one logs an error.
    void IncreaseScore(const ScoreDefinition* scoreDefinition);
    void ResetScore() { playerScore = 0; }
    /// The first press with build points left only warns; the next one starts the wave.
    void OnStartWaveButtonClicked();
    void SetMissionStage1();
    void SetMissionStage2();
    engine::Routine SetMissionStage2Delayed(float delay);
    void SetPlayerTowerScreenIndicatorVisibility(bool value, bool immediately);
    /// The current wave's boss appearance with its group; none without a wave objective, a
    /// current wave or a boss in it.
    ClearAllWavesObjective::Wave::PointOfInterest GetPointOfInterest() const;
    void ShowMenu();
    void RestartMission();
    void BackToMainMenu(bool logLevelQuit);

    void OnCreate() override;
    void OnStart() override;
    /// The objective check; it runs before the objectives evaluate themselves after the frame.
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetMissionStage(MissionStage stage);
    void NavigateCamera();
    void StartCurrentWave();
    ClearAllWavesObjective* waveObjective() const;
    int GetEnemyMaxCount() const;
    void EvaluateFinalScore();
    void ShowMissionState(int finalScore, int starCount, bool firstCompletion, bool lastLevel);
    float EndDelay() const;
    engine::Routine SetVictoryGameStateDelayed();
    engine::Routine SetDefeatGameStateDelayed();
    void SetVictoryGameState();
    void SetDefeatGameState();

    std::unique_ptr<Statistics> _statistics;
    bool _startWaveWithUnspentTowerBuildPoints = false;
    bool _willSetFinalMissionState = false;
    float _missionPlayTime = 0.0f;

    std::unique_ptr<engine::Texture3D> _cachedLut;
};

}  // namespace game
