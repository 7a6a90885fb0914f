#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/ui/hud/EnemyApproachProgressBar.h"

namespace game {

class Objective;

/// The conflict-stage panel with one approach bar per spawner of the current wave, stacked
/// downward in the order the spawners first occur in the wave, each in the next path colour
/// (which the spawner takes too). After each frame it refreshes its bars (their data every
/// fifth frame) and, when a bar has faded out, slides the bars after it up into the gap.
class EnemyApproachProgressBars : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyApproachProgressBars>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_objectivesRoot", &EnemyApproachProgressBars::_objectivesRoot);
        f.Field("_enemyApproachProgressBarTemplate", &EnemyApproachProgressBars::_enemyApproachProgressBarTemplate);
        f.Field("_approachPathColors", &EnemyApproachProgressBars::_approachPathColors);
        f.Field("_itemSpacing", &EnemyApproachProgressBars::_itemSpacing);
    }

    /// The panel of the scene, set when it is created.
    static inline engine::Ref<EnemyApproachProgressBars> instance;

    // Editor-set.
    engine::Ref<engine::Transform> _objectivesRoot;  ///< the protected structures sit under it
    engine::Ref<EnemyApproachProgressBar> _enemyApproachProgressBarTemplate;
    /// The colour of the first, second, ... spawner of a wave; empty: a set-up error, white bars.
    std::vector<engine::Color> _approachPathColors;
    float _itemSpacing = 20.0f;  ///< interface units between two bars

    Objective* objective() const { return _objective.get(); }
    const std::vector<engine::Ref<EnemyApproachProgressBar>>& items() const { return _items; }
    const std::vector<engine::Color>& approachPathColors() const { return _approachPathColors; }
    engine::RectTransform* rectTransform();
    engine::Transform* objectivesRoot() const { return _objectivesRoot.get(); }
    void SetObjectivesRoot(engine::Transform* root) { _objectivesRoot = root; }

    /// Destroys the bars of the previous wave and builds one per distinct spawner of `wave`;
    /// activates the panel.
    void VisualizeWave(const ClearAllWavesObjective::Wave& wave);
    /// Hands a started enemy to the bar of its group's spawner (none: nothing happens).
    void AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy);
    /// Destroys every bar (at the end of the frame) and empties the list.
    void ClearItems();

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<Objective> _objective;
    std::vector<engine::Ref<EnemyApproachProgressBar>> _items;
    bool _hasItems = false;  ///< the list exists: the first wave was visualized
    bool _colorsErrorLogged = false;
};

}  // namespace game
