/*
 * Binds one marker to a world target and moves it over the canvas each frame. Reinitialize
 * measures how far above the target the marked point lies, Enable parents the marker and fades it
 * in, and OnAfterFrame runs Follow until Release clears the target. Follow projects the point,
 * picks the form through SetType, limits the place to an inset border and writes it with PlaceAt.
 * The off-screen form can also depend on the mission stage, so a stage change applies the type
 * again.
 */
#include "game/controls/ScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraNavigator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/FadeInOut.h"

namespace game {

namespace {

engine::Vector2 SizeOf(const engine::RectTransform* r) {
    return r ? r->size() : engine::Vector2(0.0f);
}

// A missing form is skipped and one already in the wanted state is left alone, so ApplyType can be
// repeated freely.
void SetActive(engine::RectTransform* r, bool value) {
    if (r && r->gameObject().activeSelf() != value) r->gameObject().SetActive(value);
}

}  // namespace

void ScreenIndicator::OnCreate() {
    std::vector<IScreenIndicatorSubscriber*> subscribers =
        gameObject().GetComponentsInChildren<IScreenIndicatorSubscriber>(true);
    _screenIndicatorSubscribers.clear();
    for (IScreenIndicatorSubscriber* s : subscribers)
        if (auto* c = dynamic_cast<engine::Component*>(s)) _screenIndicatorSubscribers.emplace_back(c);
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    _fadeInOut = gameObject().GetComponent<FadeInOut>();
    _initialOnScreenIndicatorSize = SizeOf(_onScreenIndicator.get());
    _initialOffScreenIndicatorSize = SizeOf(_offScreenIndicator.get());
    // The end of a fade started by Disable is what releases the marker.
    if (FadeInOut* fade = _fadeInOut.get()) fade->onFadedOut.AddListener([this] { Release(); });
    if (MissionController* mission = MissionController::instance.get()) {
        // The mission is remembered so that OnDestroy removes the listener from the object it was
        // added to, even if the current instance has changed by then.
        _stageSource = mission;
        _stageListener =
            mission->OnMissionStageChanged.AddListener([this](MissionStage s) { OnMissionStageChanged(s); });
    }
    OnParentChanged();
    // SetType returns early for the type already set, so the starting form has to be applied
    // directly once.
    ApplyType();
}

void ScreenIndicator::OnDestroy() {
    if (MissionController* mission = _stageSource.get())
        mission->OnMissionStageChanged.RemoveListener(_stageListener);
    _stageSource = nullptr;
}

void ScreenIndicator::OnParentChanged() {
    // Cleared first, so a marker without a canvas above it has no canvas rectangle and Follow
    // stops before placing it.
    _parentCanvas = nullptr;
    _parentCanvasRectTransform = nullptr;
    const engine::Transform* parent = transform().parent();
    engine::Canvas* nearest =
        parent ? parent->gameObject().GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (!nearest) return;
    // The outermost canvas is used, since Follow scales viewport coordinates by its full size.
    auto& top = const_cast<engine::Canvas&>(nearest->rootCanvas());
    _parentCanvas = &top;
    _parentCanvasRectTransform = top.gameObject().GetComponent<engine::RectTransform>();
}

void ScreenIndicator::Reinitialize(ScreenIndicatorTarget& target) {
    _target = &target;
    // The marked point: the top of the target's bounds.
    _maxY = target.position().y;
    if (target.manualYOffsetOverride()) {
        if (engine::Renderer* r = target.manualYOffsetRenderer()) _maxY = r->bounds().max().y;
    } else {
        bool any = false;
        target.gameObject().GetComponentsInChildren<engine::Renderer>(false, _renderers);
        for (engine::Renderer* r : _renderers) {
            if (!r->isActiveAndEnabled()) continue;
            const float top = r->bounds().max().y;
            // The first top replaces the starting value instead of competing with it. With the
            // target at y 5 and tops at 3 and 4 the result is 4, not 5; without an enabled
            // renderer it stays 5.
            _maxY = any ? std::max(_maxY, top) : top;
            any = true;
        }
    }
    // Kept as an offset so that Follow tracks vertical movement without measuring the renderers
    // again. A top of 7, a position of 5 and an additional 0.5 give 2.5.
    _yOffset = _maxY - target.position().y + target.additionalYOffset();
    for (const auto& c : _screenIndicatorSubscribers)
        if (auto* s = dynamic_cast<IScreenIndicatorSubscriber*>(c.get()))
            s->OnScreenIndicatorReinitialized(*this);
}

void ScreenIndicator::RecalculateYOffset() {
    // Reuses the top from the last Reinitialize, so the marked height becomes that top plus the
    // additional offset, whatever the target's y is now.
    if (ScreenIndicatorTarget* target = _target.get())
        _yOffset = _maxY - target->position().y + target->additionalYOffset();
}

void ScreenIndicator::Enable() {
    if (engine::Transform* parent = ScreenIndicators::GetParentOrLog(*this))
        transform().SetParent(parent, false);
    if (FadeInOut* fade = _fadeInOut.get()) fade->FadeIn(false);
}

// During a fade the target stays bound, so the marker keeps following it until Release runs.
void ScreenIndicator::Disable(bool immediately) {
    FadeInOut* fade = _fadeInOut.get();
    if (!fade || immediately)
        Release();
    else
        fade->FadeOut(false);
}

void ScreenIndicator::Release() {
    _target = nullptr;
    gameObject().name =
        "ScreenIndicator";  // no longer its target's: a path to that target finds the live one
    gameObject().SetActive(false);
    // Subscribers are told last: by then target() is null and the object has been set inactive.
    for (const auto& c : _screenIndicatorSubscribers)
        if (auto* s = dynamic_cast<IScreenIndicatorSubscriber*>(c.get()))
            s->OnScreenIndicatorDeinitialized(*this);
}

void ScreenIndicator::SetType(ScreenIndicatorType type) {
    // Follow calls this every frame; only a real change of form goes on to switch objects and copy
    // the size.
    if (type == _screenIndicatorType) return;
    _screenIndicatorType = type;
    ApplyType();
}

void ScreenIndicator::ApplyType() {
    engine::RectTransform* on = _onScreenIndicator.get();
    engine::RectTransform* off = _offScreenIndicator.get();
    engine::RectTransform* own = _rectTransform.get();
    switch (_screenIndicatorType) {
        case ScreenIndicatorType::OnScreen:
            SetActive(on, true);
            if (own && on) own->sizeDelta = on->size();
            // One rectangle may serve as both forms; switching the "other" one off would then hide
            // the form just shown.
            if (off != on) SetActive(off, false);
            break;
        case ScreenIndicatorType::OffScreen: {
            if (on != off) SetActive(on, false);
            MissionController* mission = MissionController::instance.get();
            // Without a mission the stage counts as preparation, so the off-screen form is shown.
            const MissionStage stage = mission ? mission->missionStage : MissionStage::Preparation;
            SetActive(off, _offScreenIndicatorStage2Visibility || stage == MissionStage::Preparation);
            if (own && off) own->sizeDelta = off->size();
            break;
        }
        default:
            throw ArgumentOutOfRangeError("_screenIndicatorType",
                                          static_cast<long long>(_screenIndicatorType));
    }
}

engine::Vector2 ScreenIndicator::ClampToBorder(engine::Vector2 p, engine::Vector2 b,
                                               engine::Vector2 s) const {
    // The pivot divides the form's size to both sides of p. With a border of 100, a width of 40
    // and pivot 0.5, p.x = 95 puts the right edge at 115, so p.x becomes 80. At most one side per
    // axis is corrected, so a form larger than the border can still stick out on the other.
    const engine::Vector2 pivot = _rectTransform ? _rectTransform->pivot : engine::Vector2(0.5f);
    if (p.x - pivot.x * s.x < -b.x)
        p.x = pivot.x * s.x - b.x;
    else if (p.x + (1.0f - pivot.x) * s.x > b.x)
        p.x = b.x - (1.0f - pivot.x) * s.x;
    if (p.y + (1.0f - pivot.y) * s.y > b.y)
        p.y = b.y - (1.0f - pivot.y) * s.y;
    else if (p.y - pivot.y * s.y < -b.y)
        p.y = pivot.y * s.y - b.y;
    return p;
}

// With a centred anchor the correction is 0. With the anchor at the left edge of a parent 800
// wide, p.x = 100 becomes 500.
void ScreenIndicator::PlaceAt(engine::Vector2 p) {
    engine::RectTransform* own = _rectTransform.get();
    if (!own) return;
    // p is relative to the canvas centre; the anchored position to the anchor point.
    own->anchoredPosition = p - own->parentSize() * (own->anchorMin - engine::Vector2(0.5f));
}

void ScreenIndicator::OnAfterFrame() {
    if (_target) Follow();
}

void ScreenIndicator::Follow() {
    ScreenIndicatorTarget* target = _target.get();
    if (!target) return;
    // 1. The size of the current form.
    engine::RectTransform* form = _screenIndicatorType == ScreenIndicatorType::OnScreen
                                      ? _onScreenIndicator.get()
                                      : _offScreenIndicator.get();
    // SetType copies the size only when the form changes; a form that grows or shrinks in between
    // is picked up here.
    if (form && _rectTransform) _rectTransform->sizeDelta = form->size();
    CameraNavigator* navigator = CameraNavigator::instance.get();
    engine::Camera* camera = navigator ? navigator->currentCamera() : nullptr;
    engine::RectTransform* canvas = _parentCanvasRectTransform.get();
    // Without a camera or canvas the marker stays where it was last placed.
    if (!camera || !canvas) return;
    // 2-3. The marked point on the canvas and the inset border.
    const engine::Vector3 world = target->position() + engine::Vector3(0.0f, _yOffset, 0.0f);
    const engine::Vector3 v = camera->WorldToViewportPoint(world);
    const engine::Vector2 size = canvas->size();
    const float w = size.x, h = size.y;
    engine::Vector2 c(v.x * w, v.y * h);
    // The inset follows the shorter side. A canvas of 1600 by 900 gives m = 45 and a border of
    // 723.5 by 405 from the centre.
    const float m = 0.1f * std::min(w * 0.5f, h * 0.5f);
    const engine::Vector2 border(w * 0.5f - 1.7f * m, h * 0.5f - m);
    // 4-5. On screen.
    if (v.z > 0.0f && c.x > 0.0f && c.x < w && c.y > 0.0f && c.y < h) {
        SetType(ScreenIndicatorType::OnScreen);
        engine::RectTransform* on = _onScreenIndicator.get();
        if (!on) return;
        PlaceAt(ClampToBorder({c.x - w * 0.5f, c.y - h * 0.5f}, border, on->size()));
        engine::RectTransform* turned =
            _offScreenIndicatorRotationTransform ? _offScreenIndicatorRotationTransform.get() : on;
        // Undoes the turn of the off-screen form, which may share this transform.
        turned->transform().SetLocalRotation(engine::QuaternionIdentity());
        return;
    }
    // 6. Off screen; a point behind the camera is mirrored through the centre.
    SetType(ScreenIndicatorType::OffScreen);
    engine::RectTransform* off = _offScreenIndicator.get();
    if (!off) return;
    // Projection flips points behind the camera: on a canvas 1600 wide, x = 1200 becomes 400.
    if (v.z < 0.0f) c = engine::Vector2(w - c.x, h - c.y);
    const engine::Vector2 p(c.x - w * 0.5f, c.y - h * 0.5f);
    // Taken from the projected point before any clamping, so the arrow keeps the true direction
    // even where the border moves the marker.
    const float angle = std::atan2(p.y, p.x);
    // 7. Where the ray from the centre through p leaves the border.
    float k = p.y / (p.x == 0.0f ? 0.0001f : p.x);
    if (p.y == 0.0f) k = 0.0001f;
    engine::Vector2 edge;
    if (p.y == 0.0f) {
        edge =
            p.x > 0.0f ? engine::Vector2(border.x, k * border.x) : engine::Vector2(-border.x, -k * border.x);
    } else {
        // The top or bottom border is tried first, and a side replaces it when the hit lies too
        // far out. With the border 723.5 by 405 and p = (1000, 200), k is 0.2 and x would be 2025,
        // so the edge becomes (723.5, 144.7).
        const float y0 = p.y > 0.0f ? border.y : -border.y;
        edge = engine::Vector2(y0 / k, y0);
        if (edge.x > border.x)
            edge = engine::Vector2(border.x, k * border.x);
        else if (edge.x < -border.x)
            edge = engine::Vector2(-border.x, -k * border.x);
    }
    // 8. Placed inside the border and turned so an arrow drawn pointing up points at the target.
    PlaceAt(ClampToBorder(edge, border, off->size()));
    engine::RectTransform* turned =
        _offScreenIndicatorRotationTransform ? _offScreenIndicatorRotationTransform.get() : off;
    // The angle counts from the right, while the arrow is drawn pointing up, hence the quarter
    // turn less. A target straight to the right has angle 0 and turns the arrow by -90 degrees.
    turned->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, (angle - 1.5707963f) * 57.29578f));
}

}  // namespace game
