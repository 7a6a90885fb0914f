// Per-frame cost of a running mission: the controller's objective check and every objective's
// evaluation after the frame (the wave timetable and the challenges' progress texts), with the
// heap allocations made per frame in steady play (they must read 0).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"

#include "bench/support/CountedFrames.h"

namespace {

void BM_MissionInConflict(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* controllerObject = engine::GameObject::Create("MissionController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<game::MissionController>();
    engine::GameObject* definitionObject = engine::GameObject::Create("MissionDefinition");
    definitionObject->SetActive(false);
    controller->missionDefinition = definitionObject->AddComponent<game::MissionDefinition>();
    // One wave whose second appearance is due long after the benchmark ends: the wave runs on.
    auto* waves = definitionObject->AddComponent<game::ClearAllWavesObjective>();
    waves->_waveDelay = 0.0f;
    auto& group = waves->waves.emplace_back().groups.emplace_back();
    group.interval = 1e9f;
    group.appearances.resize(2);
    // Every challenge, each still open.
    definitionObject->AddComponent<game::MaxMovesObjective>()->maxMoves = 5;
    definitionObject->AddComponent<game::MinMovesObjective>()->minMoves = 5;
    definitionObject->AddComponent<game::KillEnemiesObjective>()->targetAmount = 50;
    definitionObject->AddComponent<game::KillEnemiesByKillingBomberObjective>()->targetAmount = 5;
    definitionObject->AddComponent<game::KillWithSpecificGunObjective>()->amount = 10;
    definitionObject->AddComponent<game::ScoreMultikillsObjective>()->targetAmount = 3;
    definitionObject->AddComponent<game::ScoreMultikillSizeObjective>();
    definitionObject->AddComponent<game::DestroyCratesObjective>()->targetAmount = 3;
    definitionObject->AddComponent<game::ReachAccuracyObjective>()->targetAccuracy = 80;
    definitionObject->AddComponent<game::DeploySpecificTowerObjective>()->amount = 2;
    definitionObject->AddComponent<game::DefeatBossInUnderSecondsObjective>()->seconds = 60;
    for (game::ObjectiveBase* objective : definitionObject->GetComponents<game::ObjectiveBase>())
        if (objective != waves) objective->optional = true;
    controllerObject->SetActive(true);
    definitionObject->SetActive(true);
    world.RunFrames(3);
    controller->SetMissionStage2();
    world.RunFrames(10);
    for (int i = 0; i < 3; ++i) controller->statistics()->moves.OnMoved();
    world.RunFrames(3);

    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(controller->missionState);
}
BENCHMARK(BM_MissionInConflict)->Name("Mission/ConflictWithEveryChallenge");

}  // namespace
