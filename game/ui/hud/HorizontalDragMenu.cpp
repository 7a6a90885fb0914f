/*
 * Turns drags and taps into a panel width. SetState begins a slide by recording the present width,
 * the end width and the real time, and SlideStep blends between the widths after each frame until
 * the slide time has passed. A drag writes the width directly and holds any slide back; its
 * release lets StartSliding choose the side to settle on. Initialize has to come first, because it
 * finds the rectangle and measures the widths the rest relies on.
 */
#include "game/ui/hud/HorizontalDragMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/ObjectivesOverview.h"

namespace game {

void HorizontalDragMenu::SlideDirectionVector::Add(float offset) {
    if (offset != 0.0f) {
        const SlideDirection d = offset < 0.0f ? SlideDirection::Left : SlideDirection::Right;
        // Adding 10 and then 8 gives 18, which is valid; adding -3 next starts again from 0 and
        // leaves -3, not valid.
        if (d != direction) {
            value = 0.0f;
            isValid = false;
            direction = d;
        }
    }
    value += offset;
    isValid = std::fabs(value) >= 16.0f;
}

void HorizontalDragMenu::OnStart() {
    StartCoroutine(StartUp());
}

engine::Routine HorizontalDragMenu::StartUp() {
    Initialize();
    co_await engine::WaitForEndOfFrame{};
    SetState(true);
}

void HorizontalDragMenu::Initialize() {
    // A second run could take a narrowed panel's width for the expanded one.
    if (_initialized) return;
    _initialized = true;
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    if (const engine::Transform* parent = transform().parent())
        if (auto* canvas = parent->gameObject().GetComponentInParent<engine::Canvas>(true))
            _canvasRectTransform = canvas->gameObject().GetComponent<engine::RectTransform>();
    if (_rectTransform) _initialSizeDelta = _rectTransform->sizeDelta;
    RecalculateScreenSpaceFields();
}

void HorizontalDragMenu::RecalculateScreenSpaceFields() {
    SetSizeDeltaX(_initialSizeDelta.x);
    MissionController* mission = MissionController::instance.get();
    ObjectivesOverview* overview = mission ? mission->objectivesOverview.get() : nullptr;
    // Without an overview both widths are equal, so sliding moves nothing.
    _collapsedWidth = overview ? overview->previewAreaWidth : _initialSizeDelta.x;
    _expandedWidth = _initialSizeDelta.x;
}

// True implies that the controller and its overview exist, which is why callers use both unchecked
// after it.
bool HorizontalDragMenu::IsObjectivesPanel() const {
    MissionController* mission = MissionController::instance.get();
    ObjectivesOverview* overview = mission ? mission->objectivesOverview.get() : nullptr;
    return overview && overview->horizontalDragMenu() == this;
}

float HorizontalDragMenu::width() const {
    return _rectTransform ? _rectTransform->sizeDelta.x : 0.0f;
}

void HorizontalDragMenu::SetSizeDeltaX(float w) {
    if (!_rectTransform) return;
    _rectTransform->sizeDelta = engine::Vector2(w, _initialSizeDelta.y);
    if (IsObjectivesPanel()) MissionController::instance->objectivesOverview->OnPanelResized();
}

void HorizontalDragMenu::SetChildrenEnabled(bool value) {
    if (IsObjectivesPanel()) MissionController::instance->objectivesOverview->SetDescriptionsEnabled(value);
}

void HorizontalDragMenu::OnStartedSliding(bool expand) {
    _lastExpandState = expand;
    if (expand) SetChildrenEnabled(true);
}

void HorizontalDragMenu::OnFinishedSliding() {
    if (!_lastExpandState) SetChildrenEnabled(false);
}

void HorizontalDragMenu::Toggle() {
    SetState(!engine::Mathf::Approximately(_endWidth, _expandedWidth));
}

void HorizontalDragMenu::SetState(bool expand) {
    if (_targetState && *_targetState == expand) return;
    _targetState = expand;
    // Starting from the present width lets a slide reversed midway turn back without a jump.
    _startWidth = width();
    _endWidth = expand ? _expandedWidth : _collapsedWidth;
    _isSliding = true;
    _timeStartedSliding = engine::Time::realtimeSinceStartup();
    _lastValidDirection.Reset();
    _lastDirection.Reset();
    _lastExpandState = expand;
    // Descriptions come on before the panel widens and go off only once SlideStep has finished
    // narrowing it.
    if (expand) SetChildrenEnabled(true);
    SlideStep();
}

void HorizontalDragMenu::SlideStep() {
    if (!_isSliding || _isDragging) return;
    const float elapsed = engine::Time::realtimeSinceStartup() - _timeStartedSliding;
    const float t = slideTime > 0.0f ? elapsed / slideTime : 1.0f;  // no slide time: there at once
    // The clamp cuts off a curve's overshoot, so the width stays between start and end: from 400
    // to 100, a blend of 0.25 gives 325.
    const float blend = std::clamp(slideAnimationCurve.Evaluate(t), 0.0f, 1.0f);
    SetSizeDeltaX(_startWidth + (_endWidth - _startWidth) * blend);
    if (t < 1.0f) return;
    _isSliding = false;
    if (!_lastExpandState) SetChildrenEnabled(false);
}

void HorizontalDragMenu::OnAfterFrame() {
    SlideStep();
}

engine::Vector2 HorizontalDragMenu::ToCanvas(engine::Vector2 screen) const {
    const engine::RectTransform* canvas = _canvasRectTransform.get();
    if (!canvas) return screen;
    const engine::Rect r = canvas->screenRect();
    const engine::Vector2 size = canvas->size();
    const float scale = size.x > 0.0f ? r.width / size.x : 1.0f;
    // Gives canvas units measured from the pivot. A 1920x1080 canvas shown on 960x540 pixels at
    // the origin has scale 0.5, so with a centred pivot the screen point (480, 270) becomes (960,
    // 540) and then (0, 0).
    return (screen - engine::Vector2(r.x, r.y)) / scale - size * canvas->pivot;
}

void HorizontalDragMenu::OnBeginDrag(engine::PointerEventData& eventData) {
    if (std::fabs(eventData.delta.x) <= std::fabs(eventData.delta.y)) return;  // the scroll view's
    if (engine::ScrollRect* scroll = _scrollRect.get()) scroll->SetEnabled(false);
    _beginDragPosition = ToCanvas(eventData.position);
    _beginDragWidth = width();
    _isDragging = true;
    SetChildrenEnabled(true);
}

void HorizontalDragMenu::OnDrag(engine::PointerEventData& eventData) {
    if (!_isDragging) return;
    const engine::Vector2 at = ToCanvas(eventData.position);
    _lastDirection.Add(at.x - _beginDragPosition.x);
    // Keeps the last side that qualified, so crossing the start point briefly before release does
    // not change the outcome.
    if (_lastDirection.isValid) _lastDirection.CopyTo(_lastValidDirection);
    // A panel 300 wide dragged 50 units left becomes 350. The limits below are ordered by min and
    // max because the collapsed width may exceed the expanded one, and std::clamp needs them in
    // order.
    const float w = _beginDragWidth + (_beginDragPosition.x - at.x);
    SetSizeDeltaX(
        std::clamp(w, std::min(_collapsedWidth, _expandedWidth), std::max(_collapsedWidth, _expandedWidth)));
}

void HorizontalDragMenu::OnEndDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* scroll = _scrollRect.get()) scroll->SetEnabled(true);
    if (!_isDragging) return;
    // Cleared before StartSliding, since SlideStep does nothing during a drag.
    _isDragging = false;
    StartSliding();
}

void HorizontalDragMenu::StartSliding() {
    if (_lastValidDirection.isValid) {
        SetState(_lastValidDirection.direction == SlideDirection::Left);
        return;
    }
    if (engine::Mathf::Approximately(width(), _beginDragWidth)) return;
    SetState(width() > _beginDragWidth);
}

void HorizontalDragMenu::OnPointerClick(engine::PointerEventData& eventData) {
    // Only the primary button makes pointer events here; a drag's release is no tap.
    if (eventData.dragging || _isDragging) return;
    Toggle();
}

}  // namespace game
