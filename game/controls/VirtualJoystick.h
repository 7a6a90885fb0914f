#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/OptionEnumHelper.h"

namespace game {

class Resolution;

/// The on-screen stick of the gunner view: a round background (the image on this object) with
/// a knob. While dragged it turns the finger's offset from the centre into a deflection (dead
/// zone, response curve) that it writes into the axes "VHorizontal" and "VVertical" of player
/// 0's custom controller tagged "Virtual Joystick" at every input-sources update. Screen and
/// canvas measures are pixels and canvas units of the stick's screen-space canvas.
///
/// Placement modes: Static (where authored), SpawnOnFinger (hidden over the touch zone until a
/// finger lands, then centred on it), SnapToFinger (as SpawnOnFinger, and dragged along when
/// the finger leaves the rim). The authored position and size are taken on creation; the
/// stored mode and visibility of the options before the first frame.
class VirtualJoystick : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
public:
    static void Describe(engine::Fields<VirtualJoystick>& f) {
        f.Base<engine::Behaviour>();
        f.Field("joystickImage", &VirtualJoystick::joystickImage);
        f.Field("deadzoneRadius", &VirtualJoystick::deadzoneRadius).Min(0.0).Max(1.0);
        f.Field("curve", &VirtualJoystick::curve);
        f.Field("interactiveZoneRect", &VirtualJoystick::interactiveZoneRect);
        f.Field("rootCanvas", &VirtualJoystick::rootCanvas);
    }
    engine::Ref<engine::Image> joystickImage;  ///< the knob
    float deadzoneRadius = 0.1f;               ///< fraction of the background radius, 0..1
    engine::AnimationCurve curve =
        engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  ///< deflection -> output
    engine::Ref<engine::RectTransform> interactiveZoneRect;      ///< touch zone of the finger-following modes
    engine::Ref<engine::Canvas> rootCanvas;

    engine::Vector3 inputVector{0.0f, 0.0f, 0.0f};  ///< the last output (x, y)

    [[nodiscard]] JoystickMode joystickMode() const { return _joystickMode; }
    /// Stores the mode and lays the stick out for it. Outside the enumeration: throws
    /// `ArgumentOutOfRangeError` on "joystickMode".
    void SetJoystickMode(JoystickMode value);
    /// Applies a visibility level (nothing drawn changes without both images). Outside the
    /// enumeration: throws `ArgumentOutOfRangeError` on "joystickVisibility".
    void SetJoystickVisibility(JoystickVisibility visibility);
    /// The level last asked for.
    [[nodiscard]] JoystickVisibility visibility() const { return _visibility; }
    [[nodiscard]] bool hidden() const { return _hidden; }
    [[nodiscard]] bool isPointerDown() const { return _isPointerDown; }
    [[nodiscard]] float horizontalAxis() const { return _horizontalAxis; }
    [[nodiscard]] float verticalAxis() const { return _verticalAxis; }
    [[nodiscard]] float radiusScreenSpace() const { return _backgroundImageRadiusScreenSpace; }
    [[nodiscard]] float deadZoneRadiusScreenSpace() const { return _deadZoneRadiusScreenSpace; }
    [[nodiscard]] std::optional<engine::Vector2> initialPosition() const { return _initialPosition; }
    [[nodiscard]] std::optional<engine::Vector2> initialSize() const { return _initialSize; }
    engine::Image* backgroundImage();

    void Show();
    void Hide();
    /// Releases the stick: axes zero, knob centred, the mode's layout again.
    void Restart();
    void RecalculateFields();
    /// Recomputes the screen-space radii from the canvas's scale factor.
    void RecalculateScreenSpaceFields();
    [[nodiscard]] int screenSpaceRecalculations() const { return _screenSpaceRecalculations; }
    /// Releases counted, for tests of who lets go of the stick.
    [[nodiscard]] int restarts() const { return _restarts; }
    void OnResolutionChanged(const Resolution& resolution);
    /// Writes the deflection into the custom controller (the input layer calls it each frame).
    void OnInputSourceUpdate();
    /// Sets a rectangle's anchored position and size delta; nothing for a missing one.
    static void SetRectTransformPositionAndSize(engine::RectTransform* rect, engine::Vector2 position,
                                                engine::Vector2 size);

    void OnPointerDown(engine::PointerEventData& data) override { OnPointerDown(data, true); }
    void OnPointerDown(engine::PointerEventData& data, bool invokeOnDrag);
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override { Restart(); }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshJoystickMode(JoystickMode mode);
    void ApplyVisibility(JoystickVisibility visibility);
    float CanvasScale() const;
    /// Moves the background by a screen-pixel offset.
    void MoveBackground(engine::Vector2 pixels);

    float _horizontalAxis = 0.0f, _verticalAxis = 0.0f;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _backgroundImageTransform;
    engine::Vector3 _backgroundImageScreenPoint{0.0f, 0.0f, 0.0f};
    bool _backgroundImageScreenPointAssigned = false;
    float _backgroundImageRadiusScreenSpace = 0.0f, _backgroundImageRadiusCanvasSpace = 0.0f;
    std::optional<float> _backgroundImageInitialAlpha;
    float _deadZoneRadiusScreenSpace = 0.0f, _deadZoneRadiusCanvasSpace = 0.0f;
    engine::Ref<engine::RectTransform> _joystickImageTransform;
    bool _isPointerDown = false;
    std::optional<engine::Vector2> _initialPosition, _initialSize;
    JoystickMode _joystickMode = JoystickMode::Static;
    JoystickVisibility _visibility = JoystickVisibility::Full;
    bool _hidden = false;
    engine::Ref<engine::RectTransform> _rootCanvasRectTransform;
    int _screenSpaceRecalculations = 0;
    engine::ListenerId _inputListener = 0, _resolutionListener = 0;
    bool _reportedMissingController = false;
    int _restarts = 0;
};

}  // namespace game
