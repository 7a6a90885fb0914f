#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

class ClearAllWavesObjective;
class EnemySpawner;

/// One enemy kind of a spawner's wave preview: its icon and how many the spawner sends.
class EnemyIcon {
public:
    explicit EnemyIcon(std::string sprite) : _sprite(std::move(sprite)) {}
    const std::string& sprite() const { return _sprite; }
    int count = 0;

private:
    std::string _sprite;
};

/// A spawner's markers: in the preparation stage the enemy kinds the coming wave sends from
/// the spawner with their counts (rebuilt once per wave), in the conflict stage the number of
/// its enemies still to come; each marker target is enabled only while it has something to
/// show.
class EnemySpawnerVisualizer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemySpawnerVisualizer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_stage1IndicatorTarget", &EnemySpawnerVisualizer::_stage1IndicatorTarget);
        f.Field("_stage2IndicatorTarget", &EnemySpawnerVisualizer::_stage2IndicatorTarget);
    }
    /// One entry per enemy template, in the order the templates first occur.
    struct Entry {
        engine::Ref<engine::GameObject> enemyTemplate;
        EnemyIcon icon;
    };

    // Editor-set.
    engine::Ref<ScreenIndicatorTarget> _stage1IndicatorTarget;
    engine::Ref<ScreenIndicatorTarget> _stage2IndicatorTarget;

    EnemySpawner* targetEnemySpawner() const { return _targetEnemySpawner.get(); }
    void SetTargetEnemySpawner(EnemySpawner* spawner);
    int visualizedWaveIndex() const { return _visualizedWaveIndex; }
    const std::vector<Entry>& enemyTemplateVsEnemyIcons() const { return _enemyTemplateVsEnemyIcons; }
    int remainingEnemyCount() const { return _remainingEnemyCount; }

    /// The preview of the current wave (the first before any is spawned).
    void RefreshStage1();
    /// The count of the current wave's enemies still to come from the spawner.
    void RefreshStage2();

    void OnStart() override;
    void OnFrame() override;

private:
    ClearAllWavesObjective* objective() const;
    static void SetTargetEnabled(const engine::Ref<ScreenIndicatorTarget>& target, bool value);

    engine::Ref<ClearAllWavesObjective> _clearAllWavesObjective;
    engine::Ref<EnemySpawner> _targetEnemySpawner;
    int _visualizedWaveIndex = -1;
    std::vector<Entry> _enemyTemplateVsEnemyIcons;
    int _remainingEnemyCount = 0;
};

}  // namespace game
