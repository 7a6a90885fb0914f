/*
 * Runs a mission from scene start to its result. Creation applies the world settings and collects
 * the waypoints, start opens the preparation stage, and each stage switch made here goes through
 * SetMissionStage. OnFrame polls the objectives and, on the first decisive result, starts one of
 * two delayed routines that wait in real time, set missionState, show the panel and report the
 * outcome. A null application controller is tolerated, so a mission scene can also be started on
 * its own.
 */
#include "game/missions/MissionController.h"

#include <algorithm>
#include <string>

#include "game/camera/CameraNavigator.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/ScoreManager.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/AnalyticsAPI.h"

namespace game {

namespace {
void Info(std::string_view message) {
    StabilityAPI::Log(LogEntrySeverity::Info, message);
}
// An unset canvas reference is skipped, so callers need no check of their own.
void SetObjectActive(const engine::Ref<engine::Canvas>& canvas, bool value) {
    if (canvas) canvas->gameObject().SetActive(value);
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MissionController::OnCreate() {
    // Published first, so components created later find the controller even when the setup below
    // stops early.
    instance = this;
    objectivesOverview = gameObject().GetComponent<ObjectivesOverview>();
    enemyMovementSfx = gameObject().GetComponent<EnemyMovementSfx>();
    // Without a definition the component switches itself off, leaving the budget at 0 and the
    // waypoint list empty.
    if (!missionDefinition) {
        engine::Log::Error("MissionController: 'missionDefinition' is not set", &gameObject());
        SetEnabled(false);
        return;
    }
    missionDefinition->ApplyWorldProperties();
    // A working copy: the definition keeps the starting amount.
    remainingEnergyBudget = missionDefinition->energyBudget;
    // Rebuilt from the direct children in sibling order; deeper descendants are not collected.
    waypoints.clear();
    if (waypointsRoot)
        for (int i = 0; i < waypointsRoot->transform().childCount(); ++i)
            waypoints.emplace_back(&waypointsRoot->transform().GetChild(i)->gameObject());
    if (joystick) joystick->gameObject().SetActive(false);
    // The controller's group is taken apart: every child of its parent, itself included, goes
    // to the scene root with its world pose.
    if (engine::Transform* parent = transform().parent()) {
        while (parent->childCount() > 0) parent->GetChild(0)->SetParent(nullptr, true);
    }
}

void MissionController::OnStart() {
    // Must exist before the first stage change, which raises OnMissionStageChanged: a listener may
    // already ask for statistics().
    _statistics = std::make_unique<Statistics>();
    allEnemies.clear();
    // A capacity hint only; the list can still grow past it.
    allEnemies.reserve(static_cast<size_t>(GetEnemyMaxCount()));
    SetMissionStage1();
    // SetMissionStage does not touch this canvas, so it is hidden here explicitly.
    SetObjectActive(canvasStage2, false);
    const TowerSpawner* spawner = TowerSpawner::instance.get();
    // With no spawn beacons and no waves there is nothing to prepare, so the conflict begins by
    // itself after the delay. Either of the two is enough to keep the preparation stage open.
    if (!(spawner && spawner->hasSpawnBeacons()) && !waveObjective()) {
        SetObjectActive(canvasStage1, false);
        StartCoroutine(SetMissionStage2Delayed(SetMissionStageDelay));
    }
    _statistics->RestartStatistics();
    // Numbers 0 and 1 both count as the first mission here.
    if (missionDefinition->number <= 1)
        if (GameController* application = GameController::instance.get())
            if (GameControllerRecurrent* recurrent = application->recurrentInstance())
                if (TutorialController* tutorial = recurrent->tutorialControllerInstance())
                    tutorial->ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, false);
    AnalyticsAPI::LogLevelStart(missionDefinition->title, missionDefinition->number);
}

void MissionController::OnDestroy() {
    // Gravity and sky are global settings that outlive the scene, so they are put back here.
    MissionDefinition::RevertWorldProperties();
    // Cleared only while it still points here; a controller created in the meantime keeps its
    // registration.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- stages

void MissionController::SetMissionStage1() {
    Info("SetMissionStage1");
    SetMissionStage(MissionStage::Preparation);
}

void MissionController::SetMissionStage2() {
    Info("SetMissionStage2");
    SetMissionStage(MissionStage::Conflict);
}

engine::Routine MissionController::SetMissionStage2Delayed(float delay) {
    if (CameraNavigator* navigator = CameraNavigator::instance.get())
        if (SplineController* rail = navigator->splineController()) rail->StartMovingForwardIfEmpty();
    // Real time, so a changed time scale neither stretches nor shortens the delay.
    co_await engine::WaitForSecondsRealtime{delay};
    SetMissionStage2();
}

void MissionController::SetMissionStage(MissionStage stage) {
    // Assigned before the work below, so everything called from here already reads the new stage.
    missionStage = stage;
    switch (stage) {
        case MissionStage::Conflict:
            SetObjectActive(canvasStage1, false);
            // Comes before StartCurrentWave because it picks the cinematic from the current wave
            // as it stands before the start.
            NavigateCamera();
            StartCurrentWave();
            break;
        case MissionStage::Preparation:
            SetObjectActive(canvasStage1, true);
            if (CameraNavigator* navigator = CameraNavigator::instance.get()) {
                navigator->ReleaseTvMissileCamera(navigator->activeTVMissile());
                navigator->StrategicView();
            }
            break;
        default:
            throw ArgumentOutOfRangeError("stage", static_cast<long long>(stage));
    }
    // Raised last, so listeners find the canvases, the camera and the wave already switched. An
    // unknown stage throws above and raises nothing.
    OnMissionStageChanged.Invoke(stage);
}

void MissionController::NavigateCamera() {
    // Stays null without a wave objective, a current wave or a cinematic in that wave; Navigate
    // then has only the player tower to go by.
    CinematicSequence* cinematic = nullptr;
    if (ClearAllWavesObjective* waves = waveObjective())
        if (ClearAllWavesObjective::Wave* wave = waves->currentWave()) {
            cinematic = wave->cinematicSequenceInstance.get();
            if (cinematic) cinematic->targetTransform = wave->cinematicSequenceTransform;
        }
    if (CameraNavigator* navigator = CameraNavigator::instance.get())
        navigator->Navigate(cinematic, playerTower.get());
}

void MissionController::StartCurrentWave() {
    // A mission without a wave objective enters the conflict with no wave to start.
    if (ClearAllWavesObjective* waves = waveObjective()) waves->StartWave();
}

void MissionController::OnStartWaveButtonClicked() {
    // With 3 points left, the first press sets the flag and queues the warning; the second finds
    // the flag set, clears it and fades the canvas out. With 0 points the first press goes
    // straight through. Clearing the flag makes the warning appear again in the next preparation
    // stage.
    if (remainingEnergyBudget <= 0 || _startWaveWithUnspentTowerBuildPoints) {
        _startWaveWithUnspentTowerBuildPoints = false;
        // The stage is not changed here: that is left to the fade's faded-out event, which is
        // bound in the scene.
        if (canvasStage1FadeInOut) canvasStage1FadeInOut->FadeOut(false);
        return;
    }
    _startWaveWithUnspentTowerBuildPoints = true;
    if (notificationDisplayCenter) notificationDisplayCenter->Enqueue(NotificationId::UnspentBuildPoints);
}

ClearAllWavesObjective* MissionController::waveObjective() const {
    // Searched anew on each call. Null is a normal answer for a mission without waves, so callers
    // must check it.
    return missionDefinition ? missionDefinition->GetObjective<ClearAllWavesObjective>() : nullptr;
}

int MissionController::GetEnemyMaxCount() const {
    // Finds the largest single group, not a total: groups of 4, 9 and 6 appearances give 9.
    // Without a wave objective the result is 0.
    size_t most = 0;
    if (const ClearAllWavesObjective* waves = waveObjective())
        for (const auto& wave : waves->waves)
            for (const auto& group : wave.groups) most = std::max(most, group.appearances.size());
    return static_cast<int>(most);
}

// ---------------------------------------------------------------- objectives and the end

void MissionController::OnFrame() {
    if (!TimeController::isPaused()) _missionPlayTime += engine::Time::unscaledDeltaTime();
    // The flag covers the end delay, while missionState is still Unresolved; without it, each
    // frame of the wait would start another ending routine.
    if (missionState != MissionState::Unresolved || _willSetFinalMissionState || !missionDefinition) return;
    const auto& objectives = missionDefinition->objectives;
    // Cleared by a required objective that is still unresolved. Optional and indeterminate ones
    // cannot hold up a victory: a primary Success beside an unresolved optional and an unresolved
    // indeterminate objective leaves this true.
    bool allResolved = true;
    for (size_t i = 0; i < objectives.size(); ++i) {
        if (ObjectiveBase* o = objectives[i].get()) {
            const bool indeterminate = dynamic_cast<IndeterminateObjectiveBase*>(o) != nullptr;
            if (!indeterminate && !o->optional)
                allResolved = allResolved && o->status() != ObjectiveStatus::Unresolved;
            // Indeterminate objectives are not exempt here: if required, their failure also loses
            // the mission. A failed optional one does not.
            if (!o->optional && o->status() == ObjectiveStatus::Failure) {
                for (const auto& each : objectives)
                    if (each) each->TryFinish(ObjectiveStatus::Failure);
                StartCoroutine(SetDefeatGameStateDelayed());
                return;
            }
        }
        // Tested only at the last index, after that entry's own failure test, so a required
        // failure anywhere in the list beats a victory: Success then Failure ends in defeat. An
        // empty list never gets here.
        if (i + 1 == objectives.size() && allResolved) {
            // Finished before the victory routine starts, so an optional indeterminate objective
            // that succeeds now still earns its bonus in EvaluateFinalScore.
            for (const auto& each : objectives)
                if (each && dynamic_cast<IndeterminateObjectiveBase*>(each.get())) each->TryFinish();
            StartCoroutine(SetVictoryGameStateDelayed());
            return;
        }
    }
}

float MissionController::EndDelay() const {
    return missionDefinition && missionDefinition->GetIsBossMission() ? SetGameStateDelayBossMission
                                                                      : SetGameStateDelay;
}

void MissionController::EvaluateFinalScore() {
    // Bonuses go through IncreaseScore, so they also reach the floating score overview. An
    // objective without a score definition is passed over rather than logged as an error.
    for (const auto& objective : missionDefinition->objectives)
        if (objective && objective->optional && objective->status() == ObjectiveStatus::Success &&
            objective->optionalObjectiveScoreDefinition)
            IncreaseScore(objective->optionalObjectiveScoreDefinition.get());
}

engine::Routine MissionController::SetVictoryGameStateDelayed() {
    Info("SetVictoryGameStateDelayed");
    _willSetFinalMissionState = true;
    // Added before the wait, so playerScore already holds the bonuses when SetVictoryGameState
    // copies it.
    EvaluateFinalScore();
    co_await engine::WaitForSecondsRealtime{EndDelay()};
    SetVictoryGameState();
}

engine::Routine MissionController::SetDefeatGameStateDelayed() {
    Info("SetDefeatGameStateDelayed");
    _willSetFinalMissionState = true;
    // No bonuses are added on this path: a defeat keeps the score as it stands.
    co_await engine::WaitForSecondsRealtime{EndDelay()};
    SetDefeatGameState();
}

void MissionController::SetVictoryGameState() {
    Info("SetVictoryGameState");
    // A repeated call stops here, so the victory is recorded and reported once.
    if (missionState == MissionState::Victory) return;
    const int finalScore = playerScore;
    // Must be set before ShowMissionState, which reads the field instead of taking the state as an
    // argument.
    missionState = MissionState::Victory;
    const int starCount = missionDefinition->GetStarCount();
    // A mission started on its own has no application controller: its result still goes into
    // the save file, through the profile read from it.
    GameController* application = GameController::instance.get();
    std::shared_ptr<PlayerProfile> profile = application ? application->playerProfile : nullptr;
    if (!profile) {
        profile = PlayerProfile::LoadFromFile();
        // Shares the loaded profile with the application, so both work on the same object.
        if (application) application->playerProfile = profile;
    }
    // Recorded before the panel opens, because the panel needs the first-completion and last-level
    // answers from this result.
    const MissionCompletedResult result =
        profile->MissionCompleted(*missionDefinition, finalScore, starCount, _missionPlayTime);
    ShowMissionState(finalScore, starCount, result.firstCompletion, result.lastLevel);
    if (ScoreManager* score = ScoreManager::instance.get()) score->OnMissionEnded();
    if (_statistics) _statistics->missionClearTime.OnMissionEnded();
    AnalyticsAPI::LogLevelComplete(missionDefinition->title, missionDefinition->number,
                                   {{"score", finalScore}, {"starCount", starCount}});
}

void MissionController::SetDefeatGameState() {
    Info("SetDefeatGameState");
    if (missionState == MissionState::Defeat) return;
    const int finalScore = playerScore;
    missionState = MissionState::Defeat;
    // A defeat is not written to the profile, so there is no completion result: the stars are 0
    // and the last-level answer comes from the definition.
    ShowMissionState(finalScore, 0, false, missionDefinition->lastLevel());
    if (ScoreManager* score = ScoreManager::instance.get()) score->OnMissionEnded();
    if (_statistics) _statistics->missionClearTime.OnMissionEnded();
    AnalyticsAPI::LogLevelFail(missionDefinition->title, missionDefinition->number, {{"score", playerScore}});
}

void MissionController::ShowMissionState(int finalScore, int starCount, bool firstCompletion,
                                         bool lastLevel) {
    if (missionStatePresenter)
        missionStatePresenter->SetMissionState(missionState, finalScore, starCount, firstCompletion,
                                               lastLevel);
    // The presenter is told of any state, but only a final one hides the other canvases and
    // switches off tower spawning and camera panning.
    if (missionState != MissionState::Defeat && missionState != MissionState::Victory) return;
    GameController::MakeSingleCanvasVisible(canvasMissionState.get());
    if (TowerSpawner* spawner = TowerSpawner::instance.get()) spawner->SetEnabled(false);
    if (TouchPanCameraScript* panner = TouchPanCameraScript::instance.get()) panner->SetEnabled(false);
}

// ---------------------------------------------------------------- score and the rest

void MissionController::IncreaseScore(const ScoreDefinition* scoreDefinition) {
    if (!scoreDefinition) {
        engine::Log::Error("Argument 'scoreDefinition' is null.", &gameObject());
        return;
    }
    // The score counts even when no floating overview is set.
    playerScore += scoreDefinition->value();
    if (floatingScoreOverview) floatingScoreOverview->Add(*scoreDefinition);
}

void MissionController::SetPlayerTowerScreenIndicatorVisibility(bool value, bool immediately) {
    if (!playerTower) return;
    ScreenIndicatorTarget* target = playerTower->gameObject().GetComponent<ScreenIndicatorTarget>();
    if (!target) return;
    // The existing indicator is removed before its target is disabled. Without `immediately`,
    // hiding only disables the target.
    if (!value && immediately) target->DisableScreenIndicatorInstance(true);
    target->SetEnabled(value);
}

ClearAllWavesObjective::Wave::PointOfInterest MissionController::GetPointOfInterest() const {
    if (ClearAllWavesObjective* waves = waveObjective())
        if (ClearAllWavesObjective::Wave* wave = waves->currentWave()) return wave->GetPointOfInterest();
    return {};
}

void MissionController::ShowMenu() {
    // This and the two methods below only forward to the application controller, so they do
    // nothing in a mission started on its own.
    if (GameController* application = GameController::instance.get()) application->SetIsMenuOpen(true);
}

void MissionController::RestartMission() {
    if (GameController* application = GameController::instance.get()) application->RestartMission();
}

void MissionController::BackToMainMenu(bool logLevelQuit) {
    if (GameController* application = GameController::instance.get())
        application->BackToMainMenu(logLevelQuit);
}

}  // namespace game
