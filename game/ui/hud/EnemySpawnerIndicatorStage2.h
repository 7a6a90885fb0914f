#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/controls/IScreenIndicatorSubscriber.h"
#include "game/controls/ScreenIndicator.h"

namespace game {

class EnemySpawnerVisualizer;

/// The conflict-stage spawner marker's count of the enemies still to come from the spawner its
/// marker serves, in that spawner's path colour. It never shows 0: a marker fading out after
/// the last start keeps showing 1.
class EnemySpawnerIndicatorStage2 : public engine::Behaviour, public IScreenIndicatorSubscriber {
public:
    static void Describe(engine::Fields<EnemySpawnerIndicatorStage2>& f) { f.Base<engine::Behaviour>(); }

    engine::TextLabel* richText() const { return _richText.get(); }
    ScreenIndicator* screenIndicator() const { return _screenIndicator.get(); }
    EnemySpawnerVisualizer* enemySpawnerVisualizer() const { return _enemySpawnerVisualizer.get(); }

    void OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) override;
    void OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) override;

    void OnCreate() override { _richText = gameObject().GetComponentInChildren<engine::TextLabel>(true); }
    void OnFrame() override;

private:
    engine::Ref<engine::TextLabel> _richText;
    engine::Ref<ScreenIndicator> _screenIndicator;
    engine::Ref<EnemySpawnerVisualizer> _enemySpawnerVisualizer;
};

}  // namespace game
