/*
 * Places the controller cursor and lets it snap to build markers. Screen-position notices do the
 * placing and record the marker together with its build point; the frame step later reads that
 * pair to turn a click into opening the menu. Cursor and markers sit on different canvases, so
 * both are converted to one frame before they are compared.
 */
#include "game/controls/UIPointerEx.h"

#include "engine/input/Cursor.h"
#include "engine/ui/Graphic.h"
#include "engine/input/InputMapping.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "game/camera/GUICamera.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawner.h"
#include "game/combat/TowerSpawnerIndicator.h"
#include "game/controls/JoystickController.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/missions/MissionController.h"

namespace game {

namespace {
constexpr const char* kIgnoreSnappingTag = "UI (IgnoreSnapping)";

// Gives null when there is no current event system, which callers must allow for.
engine::UIInputModule* InputModule() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events ? events->currentInputModule() : nullptr;
}

// A rectangle from (100, 40) of size (60, 20) with pivot (0.5, 0) gives (130, 40).
engine::Vector2 PivotOnScreen(const engine::RectTransform& r) {
    const engine::Rect rect = r.screenRect();
    return rect.min() + rect.size() * r.pivot;
}

// Left squared to spare the root; a caller has to compare it with a squared radius.
float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The build marker's menu opener: on its on-screen form, else on the marker above it.
TowerSpawnerIndicator* IndicatorOf(const ScreenIndicator& marker) {
    engine::RectTransform* onScreen = marker.onScreenIndicator();
    if (!onScreen) return nullptr;
    return onScreen->gameObject().GetComponentInParent<TowerSpawnerIndicator>(true);
}
}  // namespace

void UIPointerEx::OnCreate() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    // If the cursor's own graphics took hits, the cursor itself could be reported as the object
    // under the pointer.
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        g->raycastTarget = false;
    if (_hideHardwarePointer) engine::Cursor::SetVisible(false);
    if (_autoSort) transform().SetAsLastSibling();
    GetDependencies();
}

void UIPointerEx::SetAutoSort(bool value) {
    if (value == _autoSort) return;
    _autoSort = value;
    if (value) transform().SetAsLastSibling();
}

void UIPointerEx::GetDependencies() {
    engine::Canvas* canvas = nullptr;
    // The search begins at the parent, so a canvas on the cursor itself is not considered.
    for (const engine::Transform* t = transform().parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<engine::Canvas>();
    _canvas = canvas;
    _canvasRectTransform = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void UIPointerEx::TryInitializeCanvas() {
    engine::Canvas* canvas = _canvas.get();
    if (!canvas) return;
    // The flag alone is not enough, since a canvas that lost its camera has to be set up again.
    if (_canvasInitialized && canvas->worldCamera) return;
    GUICamera* gui = GUICamera::instance.get();
    engine::Camera* camera = gui ? gui->camera() : nullptr;
    // The flag stays unset here, so a later frame or notice tries again.
    if (!camera) return;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    _canvasInitialized = true;
}

void UIPointerEx::OnFrame() {
    TryInitializeCanvas();
    if (!JoystickController::IsAnyJoystickConnected(false)) return;
    // The index is compared first, so the cursor is moved only when a sibling has come after it.
    if (_autoSort && transform().parent() &&
        transform().GetSiblingIndex() != transform().parent()->childCount() - 1)
        transform().SetAsLastSibling();
    ScreenIndicator* marker = snappedScreenIndicator();
    // The marker comes from the checked getter, so a click does not act on one that has since been
    // given to another build point.
    if (!marker || !engine::InputMapping::Current().player().GetButtonDown("Mouse Left Click")) return;
    TowerSpawnerIndicator* indicator = IndicatorOf(*marker);
    if (!indicator) return;
    // Over the marker's own build button the button takes the click itself.
    engine::UIInputModule* module = InputModule();
    engine::GameObject* under = module ? module->ObjectUnderPointer(-1) : nullptr;
    engine::Button* build = indicator->buildButton();
    if (under && build && under == &build->gameObject()) return;
    // As the marker's own button: with no build points left the press does nothing.
    SpawnBeacon* beacon = indicator->spawnBeacon();
    TowerSpawner* spawner = TowerSpawner::instance.get();
    if (beacon && spawner && TowerSpawner::CanShowRadialMenu()) spawner->ShowRadialMenu(*beacon);
}

// Both references must be alive, and the build point's target must still hold this very marker. A
// marker returned to the pool and lent elsewhere fails the last test.
ScreenIndicator* UIPointerEx::snappedScreenIndicator() const {
    ScreenIndicator* marker = _snappedScreenIndicator.get();
    SpawnBeacon* beacon = _snappedSpawnBeacon.get();
    if (!marker || !beacon) return nullptr;
    ScreenIndicatorTarget* target = beacon->screenIndicatorTarget();
    return target && target->screenIndicatorInstance() == marker ? marker : nullptr;
}

// At scale 2 on a canvas of 960 by 540, the point (960, 540) becomes (0, 270): centred across,
// half the height up. With no canvas the scale is 1 and the size zero, so the point comes back
// unchanged.
engine::Vector2 UIPointerEx::ToCursorFrame(engine::Vector2 screenPoint) const {
    const float scale = _canvas && _canvas->scaleFactor > 0.0f ? _canvas->scaleFactor : 1.0f;
    const engine::Vector2 size = _canvasRectTransform ? _canvasRectTransform->size() : engine::Vector2(0.0f);
    // Local to the canvas's centre, then half the height up: the bottom centre is the origin.
    const engine::Vector2 local = screenPoint / scale - size * 0.5f;
    return {local.x, local.y + size.y * 0.5f};
}

// Scans every build point for the nearest usable marker, then tests that one against the radius
// and the blockers. The beacon may be written even when the result is null, so it counts only
// along with a returned marker. The canvas rectangle must exist, which the caller checks.
ScreenIndicator* UIPointerEx::FindSnapTarget(engine::Vector2 cursor, SpawnBeacon*& beacon,
                                             engine::Vector2& at) const {
    TowerSpawner* spawner = TowerSpawner::instance.get();
    if (!spawner || !spawner->hasSpawnBeacons()) return nullptr;
    ScreenIndicator* nearest = nullptr;
    float nearestDistance = 0.0f;
    engine::Vector2 nearestScreen(0.0f);
    for (const auto& ref : spawner->spawnBeacons()) {
        SpawnBeacon* point = ref.get();
        if (!point || !point->isActiveAndEnabled()) continue;
        ScreenIndicatorTarget* target = point->screenIndicatorTarget();
        if (!target || !target->enabled()) continue;
        ScreenIndicator* marker = target->screenIndicatorInstance();
        if (!marker || !marker->isActiveAndEnabled()) continue;
        engine::RectTransform* onScreen = marker->onScreenIndicator();
        auto* rect = marker->gameObject().GetComponent<engine::RectTransform>();
        // Only a marker whose on-screen form is showing and which has a menu to open can be
        // snapped to.
        if (!onScreen || !onScreen->gameObject().activeSelf() || !rect || !IndicatorOf(*marker)) continue;
        // The markers live on their own canvas: compared where they show on the screen.
        const engine::Vector2 screen = PivotOnScreen(*rect);
        const float distance = SquaredDistance(ToCursorFrame(screen), cursor);
        // The strict comparison keeps the earlier build point when two are equally near.
        if (!nearest || distance < nearestDistance) {
            nearest = marker;
            nearestDistance = distance;
            nearestScreen = screen;
            beacon = point;
        }
    }
    if (!nearest) return nullptr;
    // A canvas 540 high with the ratio 0.05 gives a radius of 27, so the squared distance must be
    // below 729.
    const float radius = _canvasRectTransform->size().y * _towerSpawnerSnappingRatio;
    if (!(nearestDistance < radius * radius)) return nullptr;
    // A blocked nearest marker ends the search; the next nearest is not tried in its place.
    if (MissionController* mission = MissionController::instance.get())
        for (const auto& blocker : mission->towerSpawnerIndicatorSnappingBlockers)
            if (blocker && blocker->ContainsScreenPoint(nearestScreen)) return nullptr;
    at = ToCursorFrame(nearestScreen);
    return nearest;
}

void UIPointerEx::OnScreenPositionChanged(engine::Vector2 screenPosition) {
    if (!_canvasRectTransform || !_rectTransform || !JoystickController::IsAnyJoystickConnected(false)) return;
    TryInitializeCanvas();
    const engine::Vector2 cursor = ToCursorFrame(screenPosition);
    engine::UIInputModule* module = InputModule();
    engine::GameObject* under = module ? module->ObjectUnderPointer(-1) : nullptr;
    // Snapping needs an input module, and an object under the pointer can refuse it by its tag.
    if (module && (!under || !under->CompareTag(kIgnoreSnappingTag))) {
        SpawnBeacon* beacon = nullptr;
        engine::Vector2 at(0.0f);
        if (ScreenIndicator* marker = FindSnapTarget(cursor, beacon, at)) {
            _rectTransform->anchoredPosition = at;
            // Marker and build point are stored as a pair, because the getter rejects one without
            // the other.
            _snappedScreenIndicator = marker;
            _snappedSpawnBeacon = beacon;
            return;
        }
    }
    _rectTransform->anchoredPosition = cursor;
    // Moving off the marker drops the pair, so a click no longer opens its menu.
    _snappedScreenIndicator = nullptr;
    _snappedSpawnBeacon = nullptr;
}

}  // namespace game
