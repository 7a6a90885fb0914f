#include "game/missions/ClearAllWavesObjective.h"

#include "engine/serialize/Instantiate.h"
#include "game/enemies/Boss.h"
#include "game/missions/MissionController.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/Constants.h"

namespace game {

// ---------------------------------------------------------------- waves

ClearAllWavesObjective::Wave::PointOfInterest ClearAllWavesObjective::Wave::GetPointOfInterest() {
    for (Group& group : groups)
        for (Appearance& appearance : group.appearances)
            if (appearance.enemyTemplate &&
                appearance.enemyTemplate->gameObject().GetComponentInChildren<Boss>(true))
                return {&appearance, &group};
    return {};
}

void ClearAllWavesObjective::Wave::Spawn() {
    if (state != WaveState::Pending) return;
    StabilityAPI::Log(LogEntrySeverity::Info, "SpawnWave");
    state = WaveState::Spawned;
    if (cinematicSequenceTemplate)
        if (engine::GameObject* copy = engine::Instantiate(&cinematicSequenceTemplate->gameObject()))
            cinematicSequenceInstance = copy->GetComponent<CinematicSequence>();
}

void ClearAllWavesObjective::Wave::Start() {
    if (state != WaveState::Spawned) return;
    StabilityAPI::Log(LogEntrySeverity::Info, "StartWave");
    _startTime = engine::Time::time();
    state = WaveState::Starting;
}

void ClearAllWavesObjective::Wave::Update() {
    if (state != WaveState::Starting) return;
    bool allStarted = true;
    for (Group& group : groups) {
        if (group.appearances.empty()) continue;
        if (!(engine::Time::time() > _startTime + group.delay)) {
            allStarted = false;
            continue;
        }
        float sum = 0.0f;
        for (Appearance& appearance : group.appearances) {
            if (!appearance.started) {
                if (engine::Time::time() > _startTime + group.delay + sum)
                    appearance.Start();
                else
                    allStarted = false;
                if (!appearance.started) continue;
            }
            if (!appearance.startedManually) sum += group.interval;
        }
    }
    if (allStarted) state = WaveState::Started;
}

bool ClearAllWavesObjective::Wave::Cleared() const {
    if (state == WaveState::Pending || state == WaveState::Spawned) return false;
    if (state == WaveState::Destroyed) return true;
    for (const Group& group : groups)
        for (const Appearance& appearance : group.appearances)
            if (appearance.isDangerous()) return false;
    return true;
}

void ClearAllWavesObjective::Wave::Destroy() {
    if (state != WaveState::Spawned && state != WaveState::Starting && state != WaveState::Started) return;
    state = WaveState::Destroyed;
}

// ---------------------------------------------------------------- objective

void ClearAllWavesObjective::OnCreate() {
    if (!MissionController::instance) {
        ObjectiveBase::OnCreate();
        return;
    }
    bool valid = true;
    if (waves.empty()) {
        engine::Log::Error("No waves defined.", &gameObject());
        valid = false;
    }
    for (Wave& wave : waves) {
        if (wave.groups.empty()) {
            engine::Log::Error("Empty wave.", &gameObject());
            valid = false;
            continue;
        }
        for (size_t g = 0; g < wave.groups.size(); ++g) {
            auto& appearances = wave.groups[g].appearances;
            for (size_t a = 0; a < appearances.size(); ++a)
                appearances[a].isLastInWave = g + 1 == wave.groups.size() && a + 1 == appearances.size();
        }
    }
    stringOptimized[1] = "/";
    stringOptimized[3] = "Clear waves";
    RefreshProgress();
    ObjectiveBase::OnCreate();
    if (!valid) SetEnabled(false);
}

void ClearAllWavesObjective::OnEnable() {
    if (!_updateRoutine) _updateRoutine = StartCoroutine(UpdateRoutine());
}

void ClearAllWavesObjective::OnDisable() {
    if (_updateRoutine) StopCoroutine(_updateRoutine);
    _updateRoutine = {};
}

std::string ClearAllWavesObjective::GetDescription() {
    return "Clear " + Constants::Strings::numbers(static_cast<int>(waves.size())) + " waves";
}

void ClearAllWavesObjective::RefreshProgress() {
    stringOptimized[0] = Constants::Strings::numbers(_wavesCleared);
    stringOptimized[2] = Constants::Strings::numbers(static_cast<int>(waves.size()));
}

void ClearAllWavesObjective::StartWave() {
    _waveDelayStart = engine::Time::time();
}

void ClearAllWavesObjective::VisualizeCurrentWave() {
    if (const MissionController* controller = MissionController::instance.get())
        if (controller->waveNumberDisplay) controller->waveNumberDisplay->Show(_currentWaveIndex + 1);
}

void ClearAllWavesObjective::HideCurrentWaveVisualization() {
    if (const MissionController* controller = MissionController::instance.get())
        if (controller->waveNumberDisplay) controller->waveNumberDisplay->Hide();
}

ObjectiveStatus ClearAllWavesObjective::Evaluate() {
    if (Wave* wave = currentWave()) {
        if (_waveDelayStart > 0.0001f && engine::Time::time() - _waveDelayStart >= _waveDelay) {
            wave->Start();
            _waveDelayStart = 0.0f;
        }
        wave->Update();
    }
    RefreshProgress();
    return status();
}

void ClearAllWavesObjective::TrySpawnWave() {
    if (IsLastWave()) {
        TryFinish(ObjectiveStatus::Success);
        return;
    }
    ++_currentWaveIndex;
    currentWave()->Spawn();
    if (_currentWaveIndex == 0) VisualizeCurrentWave();
    if (MissionController* controller = MissionController::instance.get();
        controller && controller->missionStage == MissionStage::Conflict)
        controller->SetMissionStage1();
}

engine::Routine ClearAllWavesObjective::UpdateRoutine() {
    co_await engine::NextFrame{};
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        Wave* wave = currentWave();
        if (!wave) {
            TrySpawnWave();
            continue;
        }
        if (!wave->Cleared()) continue;
        StabilityAPI::Log(LogEntrySeverity::Info, "WaveCleared");
        if (MissionController* controller = MissionController::instance.get())
            controller->remainingEnergyBudget += wave->energyBudgetReward;
        co_await engine::WaitForSecondsRealtime{1.5f};
        if (waveCompletedAnimation)
            waveCompletedAnimation->Restart("WAVE " + std::to_string(_currentWaveIndex + 1) + " CLEARED");
        ++_wavesCleared;
        co_await engine::WaitForSeconds{2.0f};
        wave = currentWave();
        if ((wave->state == WaveState::Spawned || wave->state == WaveState::Starting ||
             wave->state == WaveState::Started) &&
            !IsLastWave())
            wave->Destroy();
        TrySpawnWave();
    }
}

}  // namespace game
