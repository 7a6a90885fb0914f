#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "game/missions/ClearAllWavesObjective.h"

namespace game {

/// The approach-bars panel of the heads-up display: one bar per spawner of the current wave,
/// coloured like that spawner's path, counting the enemies that started there. Members so far:
/// `instance`, `VisualizeWave` (which also colours the spawners' paths), `AddEnemy` and
/// `ClearItems` with the bars as records (their drawing and progress come with the interface).
class EnemyApproachProgressBars : public engine::Behaviour {
public:
    /// One bar: its spawner, the groups that enter there, its colour and the enemies handed to it.
    struct Bar {
        engine::Ref<EnemySpawner> spawner;
        std::vector<const ClearAllWavesObjective::Group*> groups;
        engine::Color color = engine::Color::white;
        std::vector<engine::Ref<EnemyBase>> enemies;
    };

    static void Describe(engine::Fields<EnemyApproachProgressBars>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_approachColors", &EnemyApproachProgressBars::_approachColors);
    }

    /// Set when the panel is created, empty once it is gone.
    static inline engine::Ref<EnemyApproachProgressBars> instance;

    /// The n-th spawner of a wave takes the n-th colour; the last one repeats.
    std::vector<engine::Color> _approachColors{engine::Color(0.94f, 0.33f, 0.25f, 1.0f),
                                               engine::Color(0.25f, 0.6f, 0.94f, 1.0f),
                                               engine::Color(0.95f, 0.8f, 0.25f, 1.0f)};

    const std::vector<Bar>& bars() const { return _bars; }

    /// Hands a started enemy to the bar of its group's spawner; nothing when no bar has it.
    void AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy);
    /// One bar per distinct spawner of the wave's groups, in group order; each spawner's
    /// `pathColor` becomes its bar's colour. Activates the panel.
    void VisualizeWave(const ClearAllWavesObjective::Wave& wave);
    void ClearItems() { _bars.clear(); }

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    std::vector<Bar> _bars;
};

}  // namespace game
