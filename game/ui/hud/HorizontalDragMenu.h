#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

/// A side panel that the player widens or narrows by dragging sideways or toggles by tapping;
/// it slides between its collapsed width (the objectives overview's `previewAreaWidth`) and
/// its expanded width (its width when it starts) on real time, so it moves while the game is
/// paused. A drag that starts more vertically than horizontally is left to the scroll view.
/// Dragging left of the start widens it (it grows toward the left).
class HorizontalDragMenu : public engine::Behaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerClickHandler {
public:
    enum class SlideDirection { None = 0, Left = 1, Right = 2 };

    /// The summed offset of a drag to one side; valid once it reaches 16 units.
    class SlideDirectionVector {
    public:
        SlideDirection direction = SlideDirection::None;
        float value = 0.0f;  ///< interface units
        bool isValid = false;
        /// A zero offset keeps the direction; one to the other side starts again.
        void Add(float offset);
        void CopyTo(SlideDirectionVector& other) const { other = *this; }
        void Reset() { *this = SlideDirectionVector{}; }
    };

    static void Describe(engine::Fields<HorizontalDragMenu>& f) {
        f.Base<engine::Behaviour>();
        f.Field("slideAnimationCurve", &HorizontalDragMenu::slideAnimationCurve);
        f.Field("slideTime", &HorizontalDragMenu::slideTime);
    }
    engine::AnimationCurve slideAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float slideTime = 0.3f;  ///< seconds of real time; 0 or less lands at once

    /// Expands unless the current slide's target is (approximately) the expanded width.
    void Toggle();
    void Expand() { SetState(true); }
    void Collapse() { SetState(false); }
    void SetState(bool expand);
    void StartSliding();
    void Initialize();
    void RecalculateScreenSpaceFields();
    void SetSizeDeltaX(float width);
    void SetChildrenEnabled(bool value);
    void OnStartedSliding(bool expand);
    void OnFinishedSliding();

    float width() const;
    float collapsedWidth() const { return _collapsedWidth; }
    float expandedWidth() const { return _expandedWidth; }
    bool isSliding() const { return _isSliding; }
    bool isDragging() const { return _isDragging; }
    std::optional<bool> targetState() const { return _targetState; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void OnStart() override;
    void OnAfterFrame() override;

private:
    engine::Routine StartUp();
    void SlideStep();
    engine::Vector2 ToCanvas(engine::Vector2 screen) const;
    bool IsObjectivesPanel() const;

    SlideDirectionVector _lastValidDirection;
    SlideDirectionVector _lastDirection;
    bool _initialized = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    engine::Vector2 _initialSizeDelta{0.0f};
    engine::Vector2 _beginDragPosition{0.0f};
    float _beginDragWidth = 0.0f;
    float _collapsedWidth = 0.0f;
    float _expandedWidth = 0.0f;
    float _startWidth = 0.0f;
    float _endWidth = 0.0f;
    std::optional<bool> _targetState;
    bool _isDragging = false;
    bool _isSliding = false;
    bool _lastExpandState = false;
    float _timeStartedSliding = 0.0f;
};

}  // namespace game
