#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "game/combat/Tower.h"
#include "game/controls/IScreenIndicatorSubscriber.h"
#include "game/controls/ScreenIndicator.h"

namespace game {

/// The tower icon inside a tower's marker: shows the bound tower's icon (the image's
/// rectangle is authored square, the icons are drawn square).
class TowerIndicator final : public engine::Behaviour, public IScreenIndicatorSubscriber {
public:
    static void Describe(engine::Fields<TowerIndicator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_iconImage", &TowerIndicator::_iconImage);
    }
    engine::Ref<engine::Image> _iconImage;  ///< editor-set

    ScreenIndicator* screenIndicator() const { return _screenIndicator.get(); }
    Tower* tower() const { return _tower.get(); }

    void OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) override;
    void OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) override;

private:
    engine::Ref<ScreenIndicator> _screenIndicator;
    engine::Ref<Tower> _tower;
};

}  // namespace game
