#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controls/IScreenIndicatorSubscriber.h"

namespace game {

class ScreenIndicator;
class SpawnBeacon;

/// The build marker inside a build point's screen indicator: its button opens the build menu for
/// that point while build points remain, and a highlight ring fades in and turns meanwhile. On
/// real time.
class TowerSpawnerIndicator : public engine::Behaviour, public IScreenIndicatorSubscriber {
public:
    static void Describe(engine::Fields<TowerSpawnerIndicator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_iconImage", &TowerSpawnerIndicator::_iconImage);
        f.Field("_buildAvailableIcon", &TowerSpawnerIndicator::_buildAvailableIcon);
        f.Field("_buildUnavailableIcon", &TowerSpawnerIndicator::_buildUnavailableIcon);
        f.Field("_buildButton", &TowerSpawnerIndicator::_buildButton);
        f.Field("_iconHighlighter", &TowerSpawnerIndicator::_iconHighlighter);
        f.Field("_fadeInDuration", &TowerSpawnerIndicator::_fadeInDuration).Min(0.0);
        f.Field("_rotationSpeed", &TowerSpawnerIndicator::_rotationSpeed);
    }
    engine::Ref<engine::Image> _iconImage;
    std::string _buildAvailableIcon;    ///< sprite
    std::string _buildUnavailableIcon;  ///< sprite
    engine::Ref<engine::Button> _buildButton;  ///< read by the controller cursor
    engine::Ref<engine::Image> _iconHighlighter;  ///< the ring shown while building is possible
    float _fadeInDuration = 0.5f;  ///< seconds
    float _rotationSpeed = 1.0f;   ///< degrees per second

    SpawnBeacon* spawnBeacon() const { return _spawnBeacon.get(); }
    engine::Button* buildButton() const { return _buildButton.get(); }
    engine::Button* button() const { return _button.get(); }
    void OnBuildButtonClick();

    void OnScreenIndicatorReinitialized(ScreenIndicator& indicator) override;
    void OnScreenIndicatorDeinitialized(ScreenIndicator& indicator) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _iconHighlighterFadeInStartTime = -1.0f; }
    void OnFrame() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<ScreenIndicator> _screenIndicator;
    engine::Ref<SpawnBeacon> _spawnBeacon;
    float _iconHighlighterFadeInStartTime = -1.0f;
};

}  // namespace game
