#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScreenIndicator;
class SpawnBeacon;

/// The controller cursor on the cursor canvas: placed at player 0's virtual mouse (its
/// screen-position notice is bound to `OnScreenPositionChanged` in content), never catching
/// clicks itself, kept drawn above its siblings, and hiding the system cursor while it lives.
/// It moves only while a usable controller is connected. Near a build marker it snaps onto the
/// marker, and "Mouse Left Click" then opens that build point's menu.
class UIPointerEx : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIPointerEx>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_hideHardwarePointer", &UIPointerEx::_hideHardwarePointer);
        f.Field("_autoSort", &UIPointerEx::_autoSort);
        f.Field("_towerSpawnerSnappingRatio", &UIPointerEx::_towerSpawnerSnappingRatio).Min(0.0);
    }
    static void Methods(engine::MethodTable<UIPointerEx>& m) {
        m.Method("OnScreenPositionChanged", &UIPointerEx::OnScreenPositionChanged);
    }
    bool _hideHardwarePointer = true;
    float _towerSpawnerSnappingRatio = 0.05f;  ///< snapping radius, a fraction of the canvas height

    bool autoSort() const { return _autoSort; }
    /// Switching it on moves the cursor to the last place among its siblings.
    void SetAutoSort(bool value);
    /// The nearest canvas among the ancestors (inactive ones too) and its rectangle.
    void GetDependencies();
    /// Makes the cursor canvas render in screen space through the interface camera, once (again
    /// when the canvas lost its camera); nothing without the interface camera.
    void TryInitializeCanvas();
    [[nodiscard]] bool canvasInitialized() const { return _canvasInitialized; }
    /// Places the cursor: the screen position in the canvas's frame, with the bottom centre
    /// as its origin; onto the nearest build marker instead when one is close enough.
    void OnScreenPositionChanged(engine::Vector2 screenPosition);
    /// The build marker the cursor is snapped to, while it still shows the same build point.
    ScreenIndicator* snappedScreenIndicator() const;

    void OnCreate() override;
    void OnStart() override { TryInitializeCanvas(); }
    void OnFrame() override;
    void OnParentChanged() override { GetDependencies(); }

private:
    /// A screen point in the cursor's frame.
    engine::Vector2 ToCursorFrame(engine::Vector2 screenPoint) const;
    /// The nearest build marker strictly within the snapping radius of `cursor` (in the
    /// cursor's frame) and not under a snapping blocker, with its place in that frame.
    ScreenIndicator* FindSnapTarget(engine::Vector2 cursor, SpawnBeacon*& beacon, engine::Vector2& at) const;

    bool _autoSort = true;
    bool _canvasInitialized = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    // Weak: a marker goes back to its pool and may show another point; the build point it was
    // snapped for tells whether it still shows that one.
    engine::Ref<ScreenIndicator> _snappedScreenIndicator;
    engine::Ref<SpawnBeacon> _snappedSpawnBeacon;
};

}  // namespace game
