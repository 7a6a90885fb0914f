#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/IScreenIndicatorSubscriber.h"
#include "game/missions/MissionStage.h"

namespace engine {
class Renderer;
}

namespace game {

class FadeInOut;
class MissionController;
class ScreenIndicatorTarget;

enum class ScreenIndicatorType { OnScreen = 0, OffScreen = 1 };
inline void DescribeEnum(engine::EnumValues<ScreenIndicatorType>& e) {
    e.Value("OnScreen", ScreenIndicatorType::OnScreen).Value("OffScreen", ScreenIndicatorType::OffScreen);
}

/// A marker that follows a world object on the screen, borrowed from the pool of its template
/// by a `ScreenIndicatorTarget`. After every frame it projects the target through the
/// navigator's current camera: in front of the camera and inside the canvas it shows its
/// on-screen form at the point above the target; otherwise its off-screen form, an arrow held
/// on a rectangle inset from the canvas border and turned toward the target (drawn pointing up).
///
/// The indicator's root is anchored at its parent canvas's centre, so its anchored position is
/// its place relative to the centre.
class ScreenIndicator final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_onScreenIndicator", &ScreenIndicator::_onScreenIndicator);
        f.Field("_offScreenIndicator", &ScreenIndicator::_offScreenIndicator);
        f.Field("_offScreenIndicatorStage2Visibility", &ScreenIndicator::_offScreenIndicatorStage2Visibility);
        f.Field("_offScreenIndicatorRotationTransform",
                &ScreenIndicator::_offScreenIndicatorRotationTransform);
        f.Field("_priority", &ScreenIndicator::_priority).Min(0).Max(255);
    }

    engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
    engine::Vector2 initialOnScreenIndicatorSize() const { return _initialOnScreenIndicatorSize; }
    engine::Vector2 initialOffScreenIndicatorSize() const { return _initialOffScreenIndicatorSize; }
    engine::Canvas* parentCanvas() const { return _parentCanvas.get(); }
    engine::RectTransform* parentCanvasRectTransform() const { return _parentCanvasRectTransform.get(); }
    ScreenIndicatorTarget* target() const { return _target.get(); }
    ScreenIndicatorType screenIndicatorType() const { return _screenIndicatorType; }
    float maxY() const { return _maxY; }
    float yOffset() const { return _yOffset; }
    engine::RectTransform* onScreenIndicator() const { return _onScreenIndicator.get(); }
    engine::RectTransform* offScreenIndicator() const { return _offScreenIndicator.get(); }
    bool offScreenIndicatorStage2Visibility() const { return _offScreenIndicatorStage2Visibility; }
    void SetOffScreenIndicatorStage2Visibility(bool value) { _offScreenIndicatorStage2Visibility = value; }
    int priority() const { return _priority; }

    /// Binds to `target`, then tells every subscriber.
    void Reinitialize(ScreenIndicatorTarget& target);
    /// Under its canvas (`ScreenIndicators.GetParent`, local placement kept) and fading in.
    void Enable();
    /// Released at once without a fade or when `immediately`, else after fading out.
    void Disable(bool immediately);
    /// `yOffset` = `maxY` - target position y + target `additionalYOffset`.
    void RecalculateYOffset();
    /// Places the marker for this frame (the after-frame step; public for tests).
    void Follow();

    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;
    void OnParentChanged() override;

private:
    void Release();
    void SetType(ScreenIndicatorType type);
    void ApplyType();
    void OnMissionStageChanged(MissionStage stage) { ApplyType(); }
    /// Keeps a form rectangle of the given size inside the inset border.
    engine::Vector2 ClampToBorder(engine::Vector2 p, engine::Vector2 border, engine::Vector2 formSize) const;
    void PlaceAt(engine::Vector2 p);

    std::vector<engine::Ref<engine::Component>> _screenIndicatorSubscribers;
    // Room for the target's renderers, kept so that a reused indicator allocates nothing.
    std::vector<engine::Renderer*> _renderers;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<FadeInOut> _fadeInOut;
    engine::Vector2 _initialOnScreenIndicatorSize{0.0f};
    engine::Vector2 _initialOffScreenIndicatorSize{0.0f};
    engine::Ref<engine::Canvas> _parentCanvas;
    engine::Ref<engine::RectTransform> _parentCanvasRectTransform;
    engine::Ref<ScreenIndicatorTarget> _target;
    ScreenIndicatorType _screenIndicatorType = ScreenIndicatorType::OnScreen;
    float _maxY = 0.0f;
    float _yOffset = 0.0f;
    engine::Ref<engine::RectTransform> _onScreenIndicator;
    engine::Ref<engine::RectTransform> _offScreenIndicator;
    bool _offScreenIndicatorStage2Visibility = true;
    engine::Ref<engine::RectTransform> _offScreenIndicatorRotationTransform;
    int _priority = 0;  ///< 0..255; the template's canvases sort at priority - 1000

    engine::Ref<MissionController> _stageSource;
    engine::ListenerId _stageListener = 0;
};

}  // namespace game
