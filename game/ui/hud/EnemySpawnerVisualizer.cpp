/*
 * Works out what a spawner's two markers have to show and switches their targets to match. Start
 * takes the wave objective from the mission definition and builds the first preview; from then on
 * each frame picks a refresh by mission stage. Both refreshes read the wave at the objective's
 * current index and keep just the groups whose spawner is the target one, so the target spawner
 * has to be set before their results mean anything. Each refresh also turns the other stage's
 * target off, so the two markers don't show together after it.
 */
#include "game/ui/hud/EnemySpawnerVisualizer.h"

#include <algorithm>

#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawner.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void EnemySpawnerVisualizer::SetTargetEnemySpawner(EnemySpawner* spawner) {
    // Null clears the target but leaves the marker offsets from the previous spawner as they are.
    _targetEnemySpawner = spawner;
    if (!spawner) return;
    // The markers stand above the spawner's own model when it has one.
    engine::Renderer* renderer = spawner->manualYOffsetRenderer();
    if (!renderer) renderer = spawner->gameObject().GetComponentInChildren<engine::Renderer>(true);
    for (const auto& ref : {_stage1IndicatorTarget, _stage2IndicatorTarget})
        if (ScreenIndicatorTarget* target = ref.get()) {
            // Without a renderer the override is switched off and a null renderer is handed over;
            // the spawner's additional offset applies in both cases.
            target->SetManualYOffsetOverride(renderer != nullptr);
            target->SetManualYOffsetRenderer(renderer);
            target->SetAdditionalYOffset(spawner->screenIndicatorAdditionalYOffset());
        }
}

ClearAllWavesObjective* EnemySpawnerVisualizer::objective() const {
    return _clearAllWavesObjective.get();
}

void EnemySpawnerVisualizer::SetTargetEnabled(const engine::Ref<ScreenIndicatorTarget>& target, bool value) {
    // The conflict refresh runs every frame, so the state is compared first and SetEnabled is
    // called on a change alone.
    if (ScreenIndicatorTarget* t = target.get(); t && t->enabled() != value) t->SetEnabled(value);
}

void EnemySpawnerVisualizer::OnStart() {
    const MissionController* controller = MissionController::instance.get();
    const MissionDefinition* definition = controller ? controller->missionDefinition.get() : nullptr;
    _clearAllWavesObjective = definition ? definition->GetObjective<ClearAllWavesObjective>() : nullptr;
    if (!_clearAllWavesObjective) {
        engine::Log::Error("_clearAllWavesObjective == null", &gameObject());
        // Inert: its markers have nothing to show.
        SetTargetEnabled(_stage1IndicatorTarget, false);
        SetTargetEnabled(_stage2IndicatorTarget, false);
        return;
    }
    // The first preview is built here because OnFrame does nothing while the wave index is still
    // -1.
    RefreshStage1();
}

void EnemySpawnerVisualizer::OnFrame() {
    ClearAllWavesObjective* waves = objective();
    if (!waves || waves->currentWaveIndex() == -1) return;
    // Without a controller the stage counts as preparation.
    switch (MissionController::instance ? MissionController::instance->missionStage : MissionStage::Preparation) {
        case MissionStage::Conflict:
            RefreshStage2();
            return;
        case MissionStage::Preparation:
            // The preview is rebuilt on an index change alone, which is also when the stage 1
            // target can come back after the conflict stage turned it off.
            if (waves->currentWaveIndex() != _visualizedWaveIndex) {
                RefreshStage1();
                _visualizedWaveIndex = waves->currentWaveIndex();
            }
            return;
    }
    throw IndexOutOfRangeError("MissionController.instance.missionStage");
}

void EnemySpawnerVisualizer::RefreshStage1() {
    _enemyTemplateVsEnemyIcons.clear();
    ClearAllWavesObjective* waves = objective();
    int appearances = 0;
    if (waves && !waves->waves.empty()) {
        const int last = static_cast<int>(waves->waves.size()) - 1;
        // The clamp keeps the index inside the list: with 3 waves, -1 reads wave 0 and 5 reads
        // wave 2.
        auto& wave = waves->waves[static_cast<size_t>(std::clamp(waves->currentWaveIndex(), 0, last))];
        for (const auto& group : wave.groups) {
            if (group.spawner.get() != _targetEnemySpawner.get()) continue;
            for (const auto& appearance : group.appearances) {
                ++appearances;
                EnemyBase* enemy = appearance.enemyTemplate.get();
                engine::GameObject* key = enemy ? &enemy->gameObject() : nullptr;
                // A linear search over a vector keeps the order of first occurrence: templates A,
                // B, A give A with 2, then B with 1. Appearances without a template share one
                // entry with a null key.
                auto it = std::find_if(_enemyTemplateVsEnemyIcons.begin(), _enemyTemplateVsEnemyIcons.end(),
                                       [&](const Entry& e) { return e.enemyTemplate.get() == key; });
                if (it == _enemyTemplateVsEnemyIcons.end()) {
                    _enemyTemplateVsEnemyIcons.push_back({key, EnemyIcon(enemy ? enemy->icon() : std::string())});
                    // push_back may reallocate the vector and invalidate `it`, so it is taken
                    // again before the count is raised.
                    it = _enemyTemplateVsEnemyIcons.end() - 1;
                }
                ++it->icon.count;
            }
        }
    }
    SetTargetEnabled(_stage1IndicatorTarget, appearances > 0);
    SetTargetEnabled(_stage2IndicatorTarget, false);
}

void EnemySpawnerVisualizer::RefreshStage2() {
    _remainingEnemyCount = 0;
    ClearAllWavesObjective* waves = objective();
    if (waves && !waves->waves.empty()) {
        const int last = static_cast<int>(waves->waves.size()) - 1;
        const auto& wave = waves->waves[static_cast<size_t>(std::clamp(waves->currentWaveIndex(), 0, last))];
        // Several groups of a wave may use the same spawner, and their counts add up: 3 and 2 not
        // started give 5.
        for (const auto& group : wave.groups)
            if (group.spawner.get() == _targetEnemySpawner.get()) _remainingEnemyCount += group.appearancesNotStarted;
    }
    SetTargetEnabled(_stage1IndicatorTarget, false);
    SetTargetEnabled(_stage2IndicatorTarget, _remainingEnemyCount > 0);
}

}  // namespace game
