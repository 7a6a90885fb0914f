/*
 * Turns touches on the on-screen stick into two axis values and hands them to the input layer from
 * a listener that lives between OnEnable and OnDisable. A press fixes the stick's centre in screen
 * pixels, a drag measures the finger against that centre, and a release goes through Restart.
 * Radii are kept in canvas units for placing the knob and in pixels for measuring the finger.
 * Recomputing them also discards the cached centre, so moves made during a touch are followed by
 * RecalculateFields.
 */
#include "game/controls/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputMapping.h"
#include "engine/render/Screen.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {
constexpr const char* kCustomControllerTag = "Virtual Joystick";

float Length(engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// Vectors of length 1e-5 or less become zero, so a finger on the exact centre gives no direction
// instead of a division by zero.
engine::Vector2 Normalized(engine::Vector2 v) {
    const float l = Length(v);
    return l > 1e-5f ? v / l : engine::Vector2(0.0f);
}
engine::Vector2 ClampLength(engine::Vector2 v, float max) {
    const float l = Length(v);
    return l > max ? v * (max / l) : v;
}
// A rectangle with its minimum at (100, 50), size (200, 200) and pivot (0.5, 0.5) gives (200,
// 150).
engine::Vector2 PivotOnScreen(const engine::RectTransform& r) {
    const engine::Rect rect = r.screenRect();
    return rect.min() + rect.size() * r.pivot;
}
}  // namespace

engine::Image* VirtualJoystick::backgroundImage() {
    if (!_backgroundImage) _backgroundImage = gameObject().GetComponent<engine::Image>();
    return _backgroundImage.get();
}

void VirtualJoystick::SetRectTransformPositionAndSize(engine::RectTransform* rect, engine::Vector2 position,
                                                      engine::Vector2 size) {
    if (!rect) return;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

void VirtualJoystick::OnCreate() {
    // 1. The rectangles.
    if (engine::Image* background = backgroundImage())
        _backgroundImageTransform = background->gameObject().GetComponent<engine::RectTransform>();
    if (joystickImage)
        _joystickImageTransform = joystickImage->gameObject().GetComponent<engine::RectTransform>();
    if (rootCanvas) _rootCanvasRectTransform = rootCanvas->gameObject().GetComponent<engine::RectTransform>();
    // 2. Narrow screens (4:3 and the like) get a smaller stick and touch zone.
    const float aspect = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::width()) /
                                                            static_cast<float>(engine::Screen::height())
                                                      : 1.0f;
    // A 1024x768 screen gives 1.333 and is shrunk, 16:10 gives 1.6 and is not. A height of zero
    // yields 1.0 and so counts as narrow.
    if (aspect <= 1.34f) {
        if (_backgroundImageTransform) {
            _backgroundImageTransform->sizeDelta *= 0.8f;
            _initialSize = _backgroundImageTransform->sizeDelta;
        }
        if (interactiveZoneRect) interactiveZoneRect->sizeDelta *= 0.8f;
    }
    // The authored layout is taken now: a finger-following mode moves the stick before it is
    // first asked for.
    if (_backgroundImageTransform) {
        // The shrink has to come first: Static restores this position and size on each Restart,
        // and a size stored earlier would bring the full-size stick back on a narrow screen.
        _initialPosition = _backgroundImageTransform->anchoredPosition;
        if (!_initialSize) _initialSize = _backgroundImageTransform->sizeDelta;
    }
}

void VirtualJoystick::OnStart() {
    RecalculateFields();
    // The stored mode counts from the start, as the stored visibility does.
    SetJoystickMode(Options::joystickMode());
    // Comes after the mode, which may have set _hidden; the stick then stays undrawn whatever
    // level is stored.
    SetJoystickVisibility(Options::joystickVisibility());
}

void VirtualJoystick::OnEnable() {
    _inputListener =
        engine::InputMapping::Current().inputSourcesUpdating.AddListener([this] { OnInputSourceUpdate(); });
    _resolutionListener =
        Options::OnResolutionChanged.AddListener([this](const Resolution& r) { OnResolutionChanged(r); });
}

void VirtualJoystick::OnDisable() {
    engine::InputMapping::Current().inputSourcesUpdating.RemoveListener(_inputListener);
    Options::OnResolutionChanged.RemoveListener(_resolutionListener);
    Restart();
}

void VirtualJoystick::OnResolutionChanged(const Resolution&) {
    Restart();
}

void VirtualJoystick::OnInputSourceUpdate() {
    // Looked up each time: the layer's controllers may be replaced by a new configuration.
    engine::CustomController* controller =
        engine::InputMapping::Current().player().FindCustomController(kCustomControllerTag);
    if (!controller) {
        // This runs at every input update, so the flag limits the message to one per stick.
        if (!_reportedMissingController)
            engine::Log::Error(
                "The input configuration has no custom controller tagged 'Virtual Joystick'; "
                "the on-screen stick steers nothing",
                &gameObject());
        _reportedMissingController = true;
        return;
    }
    controller->SetAxisValue("VHorizontal", _horizontalAxis);
    controller->SetAxisValue("VVertical", _verticalAxis);
}

// Reads the cached image directly, as a const method cannot call the lazy backgroundImage(). With
// no canvas found the scale is 1, where pixels equal canvas units.
float VirtualJoystick::CanvasScale() const {
    const engine::Canvas* canvas = nullptr;
    if (_backgroundImage) canvas = _backgroundImage->gameObject().GetComponentInParent<engine::Canvas>(true);
    if (!canvas) canvas = gameObject().GetComponentInParent<engine::Canvas>(true);
    return canvas ? canvas->scaleFactor : 1.0f;
}

void VirtualJoystick::RecalculateFields() {
    // Half the width serves as the radius. With width 200, deadzoneRadius 0.1 and a canvas scale
    // of 2, the radii are 100 and 10 canvas units, or 200 and 20 pixels.
    _backgroundImageRadiusCanvasSpace =
        _backgroundImageTransform ? _backgroundImageTransform->size().x * 0.5f : 0.0f;
    _deadZoneRadiusCanvasSpace = _backgroundImageRadiusCanvasSpace * deadzoneRadius;
    RecalculateScreenSpaceFields();
}

void VirtualJoystick::RecalculateScreenSpaceFields() {
    ++_screenSpaceRecalculations;
    const float scale = CanvasScale();
    _backgroundImageRadiusScreenSpace = scale * _backgroundImageRadiusCanvasSpace;
    _deadZoneRadiusScreenSpace = scale * _backgroundImageRadiusCanvasSpace * deadzoneRadius;
    _backgroundImageScreenPointAssigned = false;
}

void VirtualJoystick::MoveBackground(engine::Vector2 pixels) {
    if (!_backgroundImageTransform) return;
    // The anchored position is in canvas units, so 30 pixels at scale 2 move it by 15. A scale of
    // zero or less is treated as 1 to keep the division finite.
    const float scale = CanvasScale();
    _backgroundImageTransform->anchoredPosition += pixels / (scale > 0.0f ? scale : 1.0f);
}

void VirtualJoystick::OnPointerDown(engine::PointerEventData& data, bool invokeOnDrag) {
    // 1. The first touch of a finger-following mode places the stick under the finger.
    if (_joystickMode != JoystickMode::Static && _hidden && _backgroundImageTransform) {
        const engine::Vector2 halfSize = _backgroundImageTransform->screenRect().size() * 0.5f;
        MoveBackground(data.position - halfSize - PivotOnScreen(*_backgroundImageTransform));
        // Has to follow the move, so that step 2 reads the centre at the new place. Show then
        // clears _hidden, and this block is skipped until the stick is hidden again.
        RecalculateFields();
        Show();
    }
    // 2. The centre, once after each recomputation of the radii.
    if (!_backgroundImageScreenPointAssigned && _backgroundImageTransform) {
        const engine::Vector2 centre = _backgroundImageTransform->screenRect().center();
        _backgroundImageScreenPoint = engine::Vector3(centre, 0.0f);
        _backgroundImageScreenPointAssigned = true;
    }
    _isPointerDown = true;
    // A plain press counts as a first drag and deflects at once. OnDrag passes false when it calls
    // back here, so that it is not re-entered from within itself.
    if (invokeOnDrag) OnDrag(data);
}

void VirtualJoystick::OnDrag(engine::PointerEventData& data) {
    // Drags that still arrive after Restart, say after a resolution change with the finger down,
    // are ignored until the next press.
    if (!_isPointerDown) return;
    // 1. SnapToFinger drags the stick along so that the finger sits just inside the rim.
    if (_joystickMode == JoystickMode::SnapToFinger && _backgroundImageTransform) {
        const engine::Rect rect = _backgroundImageTransform->screenRect();
        const engine::Vector2 d = data.position - rect.center();
        const float h = rect.width * 0.5f;
        const float length = Length(d);
        if (length > h) {
            // With a rim at 100 pixels and the finger 130 out, the stick moves 30.001 pixels and
            // the finger ends at 99.999. The two calls below then renew the centre that the next
            // steps measure from.
            MoveBackground(d / length * (length - h + 0.001f));
            RecalculateFields();
            OnPointerDown(data, false);
        }
    }
    // 2.-3. The offset beyond the dead zone's edge, as a fraction of the rest of the radius.
    const engine::Vector2 centre(_backgroundImageScreenPoint.x, _backgroundImageScreenPoint.y);
    const engine::Vector2 v = data.position - centre;
    engine::Vector2 knob(0.0f), output(0.0f);
    if (Length(v) > _deadZoneRadiusScreenSpace) {
        // Measuring from the dead zone's edge lets the output grow from zero there instead of
        // jumping. With radius 100, dead zone 10 and the finger 55 pixels to the right, e is 45,
        // travel 90 and t 0.5; the default linear curve outputs (0.5, 0).
        const engine::Vector2 e = data.position - (centre + Normalized(v) * _deadZoneRadiusScreenSpace);
        const float travel = _backgroundImageRadiusScreenSpace - _deadZoneRadiusScreenSpace;
        // A stick no larger than its dead zone has no travel: any touch beyond it is full.
        const float t = travel > 0.0f ? std::clamp(Length(e) / travel, 0.0f, 1.0f) : 1.0f;
        const engine::Vector2 direction = Normalized(e.x == 0.0f && e.y == 0.0f ? v : e);
        knob = ClampLength(direction * t, 1.0f);
        // The curve shapes the output alone, while the knob uses the raw t and so keeps to the
        // finger. The clamp contains curves that overshoot.
        output = ClampLength(direction * std::clamp(curve.Evaluate(t), 0.0f, 1.0f), 1.0f);
    }
    // 4. The output.
    inputVector = engine::Vector3(output, 0.0f);
    _horizontalAxis = output.x;
    _verticalAxis = output.y;
    // 5. The knob: centred inside the dead zone, at its edge once outside, at the rim at full.
    if (_joystickImageTransform)
        _joystickImageTransform->anchoredPosition =
            Normalized(knob) * _deadZoneRadiusCanvasSpace +
            knob * (_backgroundImageRadiusCanvasSpace - _deadZoneRadiusCanvasSpace);
}

void VirtualJoystick::Restart() {
    ++_restarts;
    _isPointerDown = false;
    inputVector = engine::Vector3(0.0f);
    _horizontalAxis = _verticalAxis = 0.0f;
    if (_joystickImageTransform) _joystickImageTransform->anchoredPosition = engine::Vector2(0.0f);
    RefreshJoystickMode(_joystickMode);
}

void VirtualJoystick::SetJoystickMode(JoystickMode value) {
    // Checked before the assignment, so a rejected value leaves the current mode and layout as
    // they were.
    if (static_cast<int>(value) < 0 || static_cast<int>(value) > 2)
        throw ArgumentOutOfRangeError("joystickMode", static_cast<long long>(value));
    _joystickMode = value;
    RefreshJoystickMode(value);
}

void VirtualJoystick::RefreshJoystickMode(JoystickMode mode) {
    switch (mode) {
        case JoystickMode::Static:
            if (_initialPosition && _initialSize)
                SetRectTransformPositionAndSize(_backgroundImageTransform.get(), *_initialPosition,
                                                *_initialSize);
            if (_hidden) Show();
            return;
        case JoystickMode::SpawnOnFinger:
        case JoystickMode::SnapToFinger:
            if (!_hidden) Hide();
            if (interactiveZoneRect)
                SetRectTransformPositionAndSize(_backgroundImageTransform.get(),
                                                interactiveZoneRect->anchoredPosition,
                                                interactiveZoneRect->sizeDelta);
            return;
    }
    throw ArgumentOutOfRangeError("joystickMode", static_cast<long long>(mode));
}

void VirtualJoystick::Show() {
    if (!_hidden) return;
    // Cleared first, because ApplyVisibility forces None while _hidden is set.
    _hidden = false;
    ApplyVisibility(Options::joystickVisibility());
}

void VirtualJoystick::Hide() {
    if (_hidden) return;
    _hidden = true;
    ApplyVisibility(JoystickVisibility::None);
}

void VirtualJoystick::SetJoystickVisibility(JoystickVisibility visibility) {
    if (static_cast<int>(visibility) < 0 || static_cast<int>(visibility) > 2)
        throw ArgumentOutOfRangeError("joystickVisibility", static_cast<long long>(visibility));
    _visibility = visibility;
    ApplyVisibility(visibility);
}

void VirtualJoystick::ApplyVisibility(JoystickVisibility visibility) {
    engine::Image* background = backgroundImage();
    if (!background || !joystickImage) return;
    // Taken before the first write below; read later, it could be the zero written there, and Full
    // would no longer bring the background back.
    if (!_backgroundImageInitialAlpha) _backgroundImageInitialAlpha = background->color.a;
    const JoystickVisibility used = _hidden ? JoystickVisibility::None : visibility;
    // Full draws both images, None neither, and the remaining level the knob alone over a
    // transparent background.
    background->color.a = used == JoystickVisibility::Full ? *_backgroundImageInitialAlpha : 0.0f;
    joystickImage->SetEnabled(used != JoystickVisibility::None);
}

}  // namespace game
