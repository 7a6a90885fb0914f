#include "game/ui/hud/EnemyApproachProgressBars.h"

#include <algorithm>

#include "game/enemies/EnemySpawner.h"

namespace game {

void EnemyApproachProgressBars::AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy) {
    for (Bar& bar : _bars)
        if (bar.spawner && bar.spawner.get() == group.spawner.get()) {
            bar.enemies.emplace_back(enemy);
            return;
        }
}

void EnemyApproachProgressBars::VisualizeWave(const ClearAllWavesObjective::Wave& wave) {
    ClearItems();
    for (const ClearAllWavesObjective::Group& group : wave.groups) {
        EnemySpawner* spawner = group.spawner.get();
        if (!spawner) continue;
        Bar* bar = nullptr;
        for (Bar& existing : _bars)
            if (existing.spawner.get() == spawner) bar = &existing;
        if (!bar) {
            bar = &_bars.emplace_back();
            bar->spawner = spawner;
            if (!_approachColors.empty()) {
                const size_t index = std::min(_bars.size() - 1, _approachColors.size() - 1);
                bar->color = _approachColors[index];
                spawner->SetPathColor(bar->color);
            }
        }
        bar->groups.push_back(&group);
    }
    gameObject().SetActive(true);
}

}  // namespace game
